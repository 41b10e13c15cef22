#include "playback/QueryU.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Keeps its selection when the focus moves on, so the selected time stays visible.
class SelectionKeepingEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        const int start = selectionStart();
        const int length = selectionLength();
        QLineEdit::focusOutEvent(event);
        if (start >= 0)
            setSelection(start, length);
    }
};

QPushButton* plainButton(const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TQueryF::TQueryF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QueryF"));
    setWindowTitle(QStringLiteral("Jump to ..."));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(DesignedWidth, DesignedHeight);

    Label1 = new QLabel(QStringLiteral("Time (mm:ss):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Sized to its text (64 x 13 in the designed font), so that no font clips it.
    Label1->move(24, 12);
    Label1->adjustSize();
    Edit1 = new SelectionKeepingEdit(QStringLiteral("00:00"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(112, 8, 51, 21);
    Edit1->installEventFilter(this);
    Button1 = plainButton(QStringLiteral("Cancel"), QRect(22, 36, 75, 21), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    OKBtn = plainButton(QStringLiteral("OK"), QRect(114, 36, 75, 21), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, OKBtn);

    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TQueryF::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        fitTitle();
}

// The designed width holds "Jump to ..." but not "Resume play from ...": a window manager cut
// it to "Resum… om …". The dialog grows just enough for the title beside the title bar's
// buttons and margins, in the bold face title bars use, and its controls stay together in
// the middle.
void TQueryF::fitTitle()
{
    constexpr int TitleBarAllowance = 120;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleBarAllowance;
    const int width = std::max(DesignedWidth, needed);
    const int offset = (width - DesignedWidth) / 2;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(offset - controlsOffset_, 0));
    controlsOffset_ = offset;
    setFixedSize(width, DesignedHeight);
}

void TQueryF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TQueryF::FormShow()
{
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

bool TQueryF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        Edit1KeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Enter and Escape typed in the time field close the dialog; the key is consumed.
bool TQueryF::Edit1KeyPress(int key)
{
    if (isEnter(key)) {
        accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

// Keys the focused control leaves: Enter presses a focused button, Escape does nothing.
void TQueryF::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (button && plain && isEnter(event->key())) {
        button->click();
        return;
    }
    event->ignore();
}
