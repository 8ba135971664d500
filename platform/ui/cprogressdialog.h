#pragma once
// The small window that a long job shows over its owner: a line of text over
// a bar from 0 to 100 and, for a job that can be stopped, a Cancel button.
// It has no caption and, while it is up, the program's other windows take no
// input, so the job it watches cannot be disturbed by the user.
#include <QDialog>
#include <QPointer>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class CProgressDialog {
public:
    CProgressDialog() = default; // no window until Create
    ~CProgressDialog();
    CProgressDialog(const CProgressDialog&) = delete;
    CProgressDialog& operator=(const CProgressDialog&) = delete;

    // Makes and shows the window, centred over the parent; once only.
    void Create(QWidget* parent);
    void SetProgress(int position);
    void SetText(const std::string& text);
    // Shows a Cancel button with the text; Cancelled() tells whether it was pressed.
    void AllowCancel(const std::string& buttonText);
    bool Cancelled() const { return cancelled_; }
    // Handles the input that waits for the window (a press on Cancel) and its
    // painting, and holds back every other window's timers meanwhile.
    void Pump();

    QDialog* window() const { return window_; }
    int Progress() const;
    std::string Text() const;

private:
    QPointer<QDialog> window_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
};
