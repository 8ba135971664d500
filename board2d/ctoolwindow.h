#pragma once
// What every tool window shares: one instance per kind held in a registry
// pointer, a tool window of the main frame, its placement restored at
// creation and saved when it goes, its localised title and the close sound.
#include <QWidget>
#include <string>

class CClickRichEdit;

class CToolWindow : public QWidget {
public:
    // registry is the kind's pointer: set now, cleared when the window goes.
    CToolWindow(CToolWindow** registry, std::string placementKey);
    ~CToolWindow() override;

    // Makes the window at its stored placement, or at its default size in a
    // free place of the screen.
    void Create(QWidget* owner, int width, int height);
    virtual void ApplyLanguage() {}
    virtual void UpdateTitle() { ApplyLanguage(); }
    // Shows the content of a game; does nothing unless it is the current game.
    virtual void Refresh(int /*game*/) {}
    void SavePlacement();
    // The frame's one-second redraw.
    virtual void OnSecond() { update(); }
    const std::string& PlacementKey() const { return key_; }
    // Shown in its normal state and brought forward.
    void ShowNormalAndActivate();
    // The icon resource Create gives the window.
    void SetIconResource(int id) { icon_ = id; }

protected:
    // Moves the window, made wide enough for its title, where no other
    // window of the program is.
    void PlaceAtFreeSpot();
    // Fills the client area once the window exists.
    virtual void OnCreate() {}
    void closeEvent(QCloseEvent* e) override;
    // Whether the refresh of a game applies here.
    static bool IsCurrent(int game);
    bool ready_ = false;

private:
    CToolWindow** registry_;
    std::string key_;
    bool saved_ = false;
    int icon_ = 155;
};

// A tool window whose client area is one click-forwarding rich-text pane.
class CRichEditToolWindow : public CToolWindow {
public:
    using CToolWindow::CToolWindow;
    CClickRichEdit* Pane() { return pane_; }

protected:
    void OnCreate() override;
    void resizeEvent(QResizeEvent* e) override;
    // Wires the pane's clicks once it exists.
    virtual void OnPaneCreated() {}
    CClickRichEdit* pane_ = nullptr;
};
