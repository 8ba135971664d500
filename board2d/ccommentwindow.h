#pragma once
// The comment of the current move of the current game, editable; and the
// window that collects the engine's messages.
#include "board2d/ctoolwindow.h"

class QTextEdit;

// A tool window whose client area is one editable pane.
class CEditableToolWindow : public CToolWindow {
public:
    using CToolWindow::CToolWindow;
    QTextEdit* Pane() { return pane_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    QTextEdit* pane_ = nullptr;
};

class CCommentWindow : public CEditableToolWindow {
public:
    CCommentWindow();
    void ApplyLanguage() override;
    std::string Text() const;
    void SetText(const std::string& text);
    // 100 copy, 101 paste.
    void OnCommand(int command);

protected:
    void OnCreate() override;
    void closeEvent(QCloseEvent* e) override;
};

class CDebugWindow : public CEditableToolWindow {
public:
    CDebugWindow();
    void AppendText(const std::string& text);

protected:
    void OnCreate() override;
    void closeEvent(QCloseEvent* e) override;
};

extern CToolWindow* g_commentWindow;
extern CToolWindow* g_debugWindow;

// An editable pane of white Arial text on the tool windows' blue.
QTextEdit* MakeEditablePane(QWidget* parent);
