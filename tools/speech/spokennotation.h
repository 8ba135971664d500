#pragma once
// Chess notation in a Polish comment turned into the words a teacher says,
// for the voice: "Gxf7+" is read "goniec bije na f7, szach", "0-0"
// "krótka roszada", "1-0" "wygrały białe". Squares and plain pawn moves
// ("e4") stay: the voice reads them well as they are. The words of a move
// fit the sentence around it: "po Hb4+" is "po ruchu hetman na b4, szach",
// and a pause follows a move where the sentence goes on.
#include <string>

std::string SpokenNotation(const std::string& text);
