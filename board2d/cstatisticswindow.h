#pragma once
// The engine's speed, the correct predictions and the opening-book state of
// the followed game, once a second.
#include "board2d/ctoolwindow.h"

class QLabel;
class QGroupBox;
class CPartie;

// Row 175 with the book policy's name, or with row 128 "None" when the book is off.
std::string BookGroupTitle(const CPartie& game);
// Row 33, 87 or 34 by the searches made without a book move.
std::string BookStateText(const CPartie& game);

class CStatisticsWindow : public CToolWindow {
public:
    CStatisticsWindow();
    void ApplyLanguage() override;
    void UpdateTitle() override;
    void Update();
    void OnSecond() override { Update(); }
    void Refresh(int) override { Update(); }
    void OnCommand(int command);
    std::string FieldText(int id) const;
    int FollowedGameNumber() const { return followed_; }

protected:
    void OnCreate() override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int followed_ = -1;
    QLabel *overall_ = nullptr, *recent_ = nullptr, *predictions_ = nullptr, *bookMoves_ = nullptr,
           *bookState_ = nullptr, *bookLabel_ = nullptr, *rateLabel_ = nullptr, *predictionLabel_ = nullptr;
    QGroupBox *nodes_ = nullptr, *predictionGroup_ = nullptr, *book_ = nullptr;
};

extern CToolWindow* g_statisticsWindow;
