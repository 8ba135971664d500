#pragma once
// The icons of the tool windows and dialogs, written as res/<id>.png:
// 120 captured pieces, 122 analog clock, 152 digital clock, 155 move lists
// and the line dialogs, 159 network, 164 human player, 165 computer player.
#include <QImage>
#include <QString>

// One icon of the list above at the size given; a null image for another id.
QImage windowIcon(int id, int size);

// Writes them all under <share>/res; false when a file could not be written.
bool writeWindowIcons(const QString& shareFolder);
