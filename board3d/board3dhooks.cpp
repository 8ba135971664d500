/*
 * Keeps the one set of hooks shared by the 3D board windows and plays their sound effects through
 * the model's host. The colour dialog is the one hook preset here.
 */
#include "board3d/board3dhooks.h"

#include <QColorDialog>

#include "gamestate/hostservices.h"

namespace pm::b3d {
namespace {

// The colour dialog fully open, its sixteen custom colours white.
bool chooseWithDialog(QWidget* owner, rm::Color& colour) {
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::white);
    // Channels run from 0 to 1 and are cut to whole steps of 255, so 0.5 becomes 127.
    const QColor start = QColor::fromRgb(static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                                         static_cast<int>(colour.b * 255));
    const QColor chosen = QColorDialog::getColor(start, owner);
    // Cancelling yields an invalid colour, and the caller's colour stays unchanged.
    if (!chosen.isValid()) return false;
    colour = {static_cast<float>(chosen.red()) / 255, static_cast<float>(chosen.green()) / 255,
              static_cast<float>(chosen.blue()) / 255, 1};
    return true;
}

} // namespace

Board3DHooks& board3DHooks() {
    static Board3DHooks hooks = [] {
        Board3DHooks h;
        h.chooseColor = chooseWithDialog;
        return h;
    }();
    return hooks;
}

void playEffect(int id) {
    // Without a sound service the effect is silently skipped.
    if (host().sound) host().sound->playSoundEffect(id);
}

} // namespace pm::b3d
