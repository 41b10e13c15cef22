#pragma once

#include <QProxyStyle>

// The platform's style with two changes: tooltips come up quickly, as on the toolbar of the
// original design; and a menu longer than the screen scrolls in one column, where some styles
// lay it out in columns running off the screen, out of reach of mouse and eye.
class ViewerStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
