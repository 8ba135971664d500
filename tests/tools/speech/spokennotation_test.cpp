#include <gtest/gtest.h>

#include "tools/speech/spokennotation.h"

namespace {

TEST(SpokenNotation, MovesAreReadAsWords) {
    struct Case {
        const char* written;
        const char* spoken;
    };
    const Case cases[] = {
        {"Gxf7+", "goniec bije na f7, szach"},
        {"Po 4. Hxf7# gra się kończy.", "Po 4. hetman bije na f7, mat, gra się kończy."},
        {"1. e4 e5 2. Sf3 Sc6", "1. e4 e5 2. skoczek na f3 skoczek na c6"},
        {"Sbd7 i W1e2", "skoczek z b na d7 i wieża z 1 na e2"},
        {"exd5, a potem e8=H+", "e bije na d5, a potem e8, promocja na hetmana, szach"},
        {"bxa8S", "b bije na a8, promocja na skoczka"},
        {"0-0 albo O-O-O#", "krótka roszada albo długa roszada, mat"},
        {"Wynik 1-0, nie 0-1 ani 1/2-1/2.", "Wynik wygrały białe, nie wygrały czarne ani remis."},
        {"Hxh7!! i Kxh7?", "hetman bije na h7, znakomity ruch, i król bije na h7, błąd"},
        // The voice pauses after a move where the sentence goes on, and a
        // sign that ends a sentence ends it in speech too.
        {"12. Wxd7! Wxd7 13. Wd1", "12. wieża bije na d7, dobry ruch, wieża bije na d7 13. wieża na d1"},
        {"Gd7+? Król ucieknie.", "goniec na d7, szach, błąd. Król ucieknie."},
        {"ale po Hb4+ czarne wymieniają hetmany", "ale po ruchu hetman na b4, szach, czarne wymieniają hetmany"},
        {"Gxf7+ to szach, ale nie mat.", "goniec bije na f7 to szach, ale nie mat."},
        // After a bare square a question mark asks; in a line of moves it judges.
        {"Kto wtedy pilnuje pola d8?", "Kto wtedy pilnuje pola d8?"},
        {"Czy pion stoi na e5!", "Czy pion stoi na e5!"},
        {"12. e5? Gxe5", "12. e5, błąd, goniec bije na e5"},
        // Squares, plain pawn moves and words stay as they are.
        {"Pion e4 stoi na polu e4.", "Pion e4 stoi na polu e4."},
        {"W partii Sam gra, Kasia patrzy.", "W partii Sam gra, Kasia patrzy."},
        {"Ha8ch i wHa8", "Ha8ch i wHa8"},
        {"Czy to już mat?", "Czy to już mat?"},
        {"pole żółwiaGc4", "pole żółwiaGc4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenNotation(c.written), c.spoken) << c.written;
}

} // namespace
