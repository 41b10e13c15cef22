/*
 * Raises two style hints, so tooltips appear after 200 ms and long menus scroll, and passes every
 * other hint to the base style.
 */
#include "app/ViewerStyle.h"

int ViewerStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_ToolTip_WakeUpDelay)
        return 200;
    if (hint == QStyle::SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
