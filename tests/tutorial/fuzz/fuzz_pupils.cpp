// libFuzzer entry: the bytes as the course's settings file with the pupils'
// progress records. The options read must be ones the course's own controls
// can set, the animations must be planned at the step read, and what the
// close writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/profile/inidocument.h"
#include "tests/support/fuzzentry.h"
#include "tutorial/stepplan.h"
#include "tutorial/tutorialsettings.h"

namespace {

// One seed comes from the program's own writer, with progress set for two pupil names, so that
// mutation starts from a well-formed file. The other is typed by hand.
pm::fuzz::Seeds seeds() {
    TutorialSettings s;
    s.UseVideo = 2;
    s.VitesseSprite = 29;
    s.SpeechVolume = 30;
    s.PlayerName = "Zosia";
    s.nameConfirmed = true;
    // Index 179 is the far end of the progress record, so a record cut short would lose a mark.
    s.InfosLecons[0] = s.InfosLecons[16] = s.InfosLecons[179] = 1;
    const std::string path = pm::fuzz::scratchPath("seed.env");
    // A file left by an earlier run could otherwise mix its entries into the seed.
    std::remove(path.c_str());
    s.SauvePreferences(path);
    s.PlayerName = "moi";
    s.InfosLecons[1] = 1;
    s.WriteInfoLecons(path, "");
    std::string written = pm::fuzz::fileBytes(path);
    std::remove(path.c_str());
    // The second seed has an empty number, a word where a volume belongs, and a quoted name with a
    // two-byte letter.
    return {
        {"written.env", written},
        {"by-hand.env", "[Access]\r\nPath=/usr/share/pellomar2\r\n[Design]\r\nSound=0\r\nVideo=1\r\nMove speed=\r\n"
                        "Speech Volume=loud\r\nFull screen=1\r\n[Lecons]\r\nLast Player=\"J\xC3\xB3zef\"\r\n"},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = pm::fuzz::scratchPath("pmtut.env");
    const std::string text =
        pm::fuzz::withStructChecksums(std::string(reinterpret_cast<const char*>(data), size));
    pm::fuzz::writeFile(path, text);
    TutorialSettings s;
    // The arguments that vary are taken from the input's size, so the same input takes the same
    // path again.
    s.ChargePreferences(path, size % 2 ? 24 : 8, 2);
    pm::fuzz::require(s.UseVideo >= 0 && s.UseVideo <= 2, "the clip option is none the page offers");
    pm::fuzz::require(s.VitesseSprite >= 1 && s.VitesseSprite <= 29, "the sprite step is none the slider gives");
    // size() counts bytes, not letters: "J\xC3\xB3zef" shows five letters but takes six of the 49.
    pm::fuzz::require(s.lastPlayer.size() <= 49 && s.diskDirectory.size() <= 250, "a text is longer than its field");
    s.choosePupil(path, size % 3 != 0, s.lastPlayer);
    // The plans are thrown away; what matters is that the calls come back. The step was checked to
    // lie in 1 to 29 above, so a bad one is reported there and not here.
    PlanPieceFlight({0, 0}, {273, -312}, s.VitesseSprite, s.VitesseSprite);
    PlanHandMove({312, 39}, {0, 0}, s.VitesseSprite, 8.1, true);

    s.SauvePreferences(path);
    // A fresh object is used so that the values compared come from the file and not from what s
    // still holds in memory.
    TutorialSettings back;
    back.ChargePreferences(path, 24, 2);
    // The pupil is chosen by the name s ended up with, not the one first read, because the
    // progress compared below is that pupil's.
    back.choosePupil(path, s.nameConfirmed, s.PlayerName);
    pm::fuzz::require(back.UseSound == s.UseSound && back.UseCommentaire == s.UseCommentaire &&
                          back.UseVideo == s.UseVideo && back.SpeechVolume == s.SpeechVolume &&
                          back.FxVolume == s.FxVolume && back.VitesseSprite == s.VitesseSprite &&
                          back.fullScreen == s.fullScreen,
                      "the options written read back otherwise");
    pm::fuzz::require(back.InfosLecons == s.InfosLecons, "the pupil's progress written reads back otherwise");
    return 0;
}
