/*
 * Tests TQueryF, the small time-entry dialog, and QtDialogs::jump, which shows it. It checks the
 * designed geometry, fixed size and window flags, widening for a long title, focus and selection,
 * and which keys accept, reject or leave it open. jump's modal wait is answered by a zero-delay
 * timer that runs inside the dialog's own event loop and types the answer. It then checks that one
 * reused dialog is shown at the given point, with the given caption and text, and that typed text
 * is written back only on accept.
 */
#include "app/QtDialogs.h"
#include "playback/QueryU.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// StaysOpen is for keys that neither accept nor reject the dialog.
enum class Outcome { Ok, Cancel, StaysOpen };

// Shows the dialog as a user meets it: active, with the time field focused.
void showActive(TQueryF& dialog)
{
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

} // namespace

// Needed so that Outcome can be a QTest data column and fetched by QFETCH.
Q_DECLARE_METATYPE(Outcome)

class TestQueryDialog : public QObject
{
    Q_OBJECT
private slots:
    void controlsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("Edit1") << "Edit1" << QRect(112, 8, 51, 21) << "00:00";
        QTest::newRow("Button1") << "Button1" << QRect(22, 36, 75, 21) << "Cancel";
        QTest::newRow("OKBtn") << "OKBtn" << QRect(114, 36, 75, 21) << "OK";
    }
    void controlsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        TQueryF dialog;
        QWidget* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        auto* edit = qobject_cast<QLineEdit*>(control);
        auto* button = qobject_cast<QPushButton*>(control);
        // A control that is not a QLineEdit is taken to be a QPushButton here.
        QCOMPARE(edit ? edit->text() : button->text(), text);
    }

    // A title longer than the designed width holds widens the dialog, its controls moved
    // together; a short one gives the designed dialog back.
    void dialogWidensForItsTitle()
    {
        TQueryF dialog;
        // Collects the geometry of the four controls in a fixed order, so index 2 is always
        // Button1.
        const auto places = [&dialog] {
            QList<QRect> rects;
            for (QWidget* control :
                 {static_cast<QWidget*>(dialog.Label1), static_cast<QWidget*>(dialog.Edit1),
                  static_cast<QWidget*>(dialog.Button1), static_cast<QWidget*>(dialog.OKBtn)})
                rects << control->geometry();
            return rects;
        };
        dialog.setWindowTitle(QStringLiteral("Jump to ..."));
        QCOMPARE(dialog.size(), QSize(202, 61));
        const QList<QRect> designed = places();
        dialog.setWindowTitle(QStringLiteral("Resume play from ..."));
        QVERIFY(dialog.width() > 202);
        QCOMPARE(dialog.height(), 61);
        const int shift = dialog.Button1->x() - designed[2].x();
        // The shift is half the added width, keeping the controls centred: a width of 242 would
        // move each control 20 pixels right.
        QCOMPARE(shift, (dialog.width() - 202) / 2);
        for (int i = 0; i < designed.size(); ++i)
            QCOMPARE(places()[i], designed[i].translated(shift, 0));
        dialog.setWindowTitle(QStringLiteral("Jump to ..."));
        QCOMPARE(dialog.size(), QSize(202, 61));
        // A short title returns exactly the designed size and places, not merely a narrower
        // dialog.
        QCOMPARE(places(), designed);
    }

    void labelFitsItsTextBeforeTheField()
    {
        TQueryF dialog;
        QCOMPARE(dialog.Label1->text(), QStringLiteral("Time (mm:ss):"));
        QCOMPARE(dialog.Label1->pos(), QPoint(24, 12));
        QVERIFY(dialog.Label1->width() >= dialog.Label1->sizeHint().width());
        // The label's right edge must stay left of the field at x 112, so its text never runs
        // under it.
        QVERIFY(dialog.Label1->geometry().right() < dialog.Edit1->x());
    }

    void fixedDialogWithoutCaptionButtons()
    {
        TQueryF dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Jump to ..."));
        QCOMPARE(dialog.minimumSize(), QSize(202, 61));
        // Equal minimum and maximum sizes fix the dialog at 202 by 61.
        QCOMPARE(dialog.maximumSize(), QSize(202, 61));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        for (Qt::WindowType button :
             {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowContextHelpButtonHint})
            QVERIFY(!(flags & button));
        // With no default button, Enter is handled by the field or the focused button, as the key
        // tests below require.
        for (QPushButton* button : {dialog.Button1, dialog.OKBtn})
            QVERIFY(!button->isDefault() && !button->autoDefault());
    }

    void showSelectsTheWholeTextAndTabWalksTheDesignedOrder()
    {
        TQueryF dialog;
        dialog.Edit1->setText(QStringLiteral("12:34"));
        showActive(dialog);
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
        // Showing selects the whole time, so typing replaces it.
        QCOMPARE(dialog.Edit1->selectedText(), QStringLiteral("12:34"));
        QTest::keyClick(dialog.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Button1);
        // The selection stays visible in the field that lost the focus.
        QCOMPARE(dialog.Edit1->selectedText(), QStringLiteral("12:34"));
        // The Tab order runs Edit1, Button1, OKBtn and back to Edit1.
        QTest::keyClick(dialog.Button1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        QTest::keyClick(dialog.OKBtn, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
    }

    void typingReplacesTheSelectedTime()
    {
        TQueryF dialog;
        showActive(dialog);
        QTest::keyClicks(dialog.Edit1, QStringLiteral("2:05"));
        // The typed "2:05" replaced the selected "00:00" entirely, and typing alone does not close
        // the dialog.
        QCOMPARE(dialog.Edit1->text(), QStringLiteral("2:05"));
        QVERIFY(dialog.isVisible());
    }

    void keysCloseTheDialog_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Outcome>("outcome");
        // Enter accepts from the field or on OK but rejects on Cancel; Escape rejects from the
        // field and leaves the dialog open when a button has focus.
        QTest::newRow("Enter in the field") << "Edit1" << int(Qt::Key_Return) << Outcome::Ok;
        QTest::newRow("keypad Enter in the field") << "Edit1" << int(Qt::Key_Enter) << Outcome::Ok;
        QTest::newRow("Escape in the field") << "Edit1" << int(Qt::Key_Escape) << Outcome::Cancel;
        QTest::newRow("Enter on Cancel") << "Button1" << int(Qt::Key_Return) << Outcome::Cancel;
        QTest::newRow("Enter on OK") << "OKBtn" << int(Qt::Key_Return) << Outcome::Ok;
        QTest::newRow("Escape on Cancel") << "Button1" << int(Qt::Key_Escape) << Outcome::StaysOpen;
        QTest::newRow("Escape on OK") << "OKBtn" << int(Qt::Key_Escape) << Outcome::StaysOpen;
    }
    void keysCloseTheDialog()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Outcome, outcome);
        TQueryF dialog;
        showActive(dialog);
        auto* target = dialog.findChild<QWidget*>(focus);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(dialog.isVisible(), outcome == Outcome::StaysOpen);
        // result() is checked only when the dialog actually closed.
        if (outcome != Outcome::StaysOpen)
            QCOMPARE(dialog.result(),
                     outcome == Outcome::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void qtDialogsShowTheOneDialogWhereAsked_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << int(Qt::Key_Return) << true;
        QTest::newRow("Cancel") << int(Qt::Key_Escape) << false;
    }
    void qtDialogsShowTheOneDialogWhereAsked()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QtDialogs dialogs;
        QList<QWidget*> shown;
        const auto answer = [&](const QString& typed, Qt::Key press) {
            // Queued before jump is called, this timer fires inside jump's modal loop and finds
            // the dialog as the active modal widget.
            QTimer::singleShot(0, this, [&shown, typed, press] {
                auto* dialog = qobject_cast<TQueryF*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shown << dialog;
                // Position, caption and text are recorded before typing, so they show what jump
                // set up.
                dialog->setProperty("seenAt", dialog->pos());
                dialog->setProperty("seenCaption", dialog->windowTitle());
                dialog->setProperty("seenText", dialog->Edit1->text());
                // Typing replaces the whole selected time, so "12:34" becomes "3:00".
                QTest::keyClicks(dialog->Edit1, typed);
                QTest::keyClick(dialog->Edit1, press);
            });
        };
        QString text = QStringLiteral("12:34");
        answer(QStringLiteral("3:00"), Qt::Key(key));
        QCOMPARE(dialogs.jump(QStringLiteral("Resume play from ..."), text, QPoint(320, 280)),
                 accepted);
        // Exactly one dialog appeared for this call.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->property("seenAt").toPoint(), QPoint(320, 280));
        QCOMPARE(shown[0]->property("seenCaption").toString(),
                 QStringLiteral("Resume play from ..."));
        QCOMPARE(shown[0]->property("seenText").toString(), QStringLiteral("12:34"));
        if (accepted)
            QCOMPARE(text, QStringLiteral("3:00"));

        text = QStringLiteral("00:00");
        // The second call gives a new caption and point; "1" replaces "00:00" once accepted.
        answer(QStringLiteral("1"), Qt::Key_Return);
        QVERIFY(dialogs.jump(QStringLiteral("Jump to ..."), text, QPoint(40, 50)));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1], shown[0]); // made once and reused
        QCOMPARE(shown[1]->property("seenAt").toPoint(), QPoint(40, 50));
        QCOMPARE(shown[1]->property("seenCaption").toString(), QStringLiteral("Jump to ..."));
        QCOMPARE(text, QStringLiteral("1"));
    }
};

QTEST_MAIN(TestQueryDialog)
#include "test_query_dialog.moc"
