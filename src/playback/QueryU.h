#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The jump dialog: one time field, Cancel and OK. Created once and reused; the caller sets
// its caption and text before every use.
class TQueryF : public QDialog
{
    Q_OBJECT
public:
    explicit TQueryF(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int DesignedWidth = 202;
    static constexpr int DesignedHeight = 61;

    void fitTitle();
    void FormShow();
    bool Edit1KeyPress(int key);

    // How far the controls are moved right of their designed places.
    int controlsOffset_ = 0;
};
