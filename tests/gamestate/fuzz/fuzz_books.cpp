// libFuzzer entry: the opening book's files. The first byte says which file
// the rest stands for: the line tree book.ope, the opening keys ECOKOD, a
// position book .che, or the opening names VARI_WIN.ECO. The book is then
// consulted along a game as the engine and the opening-name lookup do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/fenrecord.h"
#include "gamestate/openingnames.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "tests/support/fuzzentry.h"
#include "tools/book/constructeurlivre.h"

namespace {

// KINDS is the number of kinds, not a kind itself. The first input byte b gives the kind as b %
// KINDS and the book policy as b / KINDS % 3, so byte 6 means POSITIONS with policy 1. Reordering
// the names changes what stored inputs stand for.
enum Kind { TREE, KEYS, POSITIONS, NAMES, KINDS };
const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Each move must be legal after the ones before it from kStart, because the fuzz entry aborts when
// one cannot be played.
const char* const kLine[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6"};

std::string gContent;
Kind gKind = TREE;

// The stream reads gContent in place, so the string must stay unchanged until the caller closes
// the stream.
FILE* openContent() {
    static char empty = 0;
    return fmemopen(gContent.empty() ? &empty : gContent.data(), gContent.size(), "rb");
}

// Every book file the engine asks for is the input when it is of the kind.
FILE* openBook(const char* name) {
    const std::string n = name;
    // The length test demands a name before the suffix and keeps n.size() - 4 from wrapping on
    // short names.
    const bool wanted = (gKind == TREE && n == "book.ope") || (gKind == KEYS && n == "ECOKOD") ||
                        (gKind == POSITIONS && n.size() > 4 && n.compare(n.size() - 4, 4, ".che") == 0);
    return wanted ? openContent() : nullptr;
}

// Finds the move among the generated ones by its two squares, so its flags come from the
// generator. Returns false when none matches or JoueCoup gives 0.
bool play(const char* m) {
    CalculeEchecs(Trait);
    GenereCoups(1);
    const int from = Case(m[0] - 'a', m[1] - '1'), to = Case(m[2] - 'a', m[3] - '1');
    for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i) {
        Coup c = ListeCoups[i];
        if (c.from == from && c.to == to) return JoueCoup(&c) != 0;
    }
    return false;
}

// The book files our generator writes for a few lines of the shipped source.
pm::fuzz::Seeds seeds() {
    std::istringstream source(pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/data/openings.txt"));
    std::string text, line;
    int kept = 0;
    while (std::getline(source, line) && kept < 12)
        if (line.find("| e4 e5 Nf3 Nc6 Bb5") != std::string::npos || line.find("| d4 d5 c4") != std::string::npos)
            text += line + "\n", ++kept;
    auto lines = LitSourceLivre(text);
    // Any step that fails yields no seeds at all instead of a partial set.
    if (!lines) return {};
    auto book = ConstruitLivre(*lines);
    if (!book) return {};
    const std::string folder = pm::fuzz::scratchPath("book");
    std::filesystem::create_directories(folder + "/che");
    if (!EcritLivre(*book, folder)) return {};
    // The leading byte is the kind alone. As it is below KINDS, every seed starts with policy 0.
    pm::fuzz::Seeds out = {{"tree", std::string(1, char(TREE)) + pm::fuzz::fileBytes(folder + "/book.ope")},
                           {"keys", std::string(1, char(KEYS)) + pm::fuzz::fileBytes(folder + "/ECOKOD")},
                           {"names", std::string(1, char(NAMES)) + pm::fuzz::fileBytes(folder + "/VARI_WIN.ECO")}};
    for (const auto& che : std::filesystem::directory_iterator(folder + "/che")) {
        const std::string bytes = pm::fuzz::fileBytes(che.path().string());
        if (!bytes.empty() && bytes.size() <= 200)
            out.push_back({che.path().filename().string(), std::string(1, char(POSITIONS)) + bytes});
    }
    // The bytes are already copied into the seeds, so the folder can go.
    std::filesystem::remove_all(folder);
    return out;
}

void consultNames() {
    FILE* f = openContent();
    if (!f) return;
    const std::vector<int32_t> index = IndexVariantStream(f);
    if (index.size() > kVariantRecords) std::abort();
    // Only the first 40 entries are read, four lines each, which bounds the work on a large index.
    for (size_t i = 0; i < index.size() && i < 40; ++i)
        for (int line = 0; line < 4; ++line)
            if (ReadVariantLine(f, index[i], line).size() > 249) std::abort();
    // An offset 7 bytes past the end must be survived; the text returned does not matter.
    ReadVariantLine(f, int32_t(gContent.size()) + 7, 2);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    gKind = Kind(data[0] % KINDS);
    // The subtraction relies on the empty input having been turned away above.
    gContent.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (gKind == NAMES) {
        consultNames();
        return 0;
    }
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    VideLivre();
    // Set before ChargeLivre, so that loading already asks openBook for its files.
    OuvreFichierLivre = openBook;
    RepertoireLivre = "che\\";
    if (!pmbench::ChargeFen(kStart)) std::abort();
    ChargeLivre();
    PolitiqueLivre = uint8_t(data[0] / KINDS % 3);
    for (const char* m : kLine) {
        for (const CandidatLivre& c : CandidatsLivre())
            if (c.classe < 0 || c.classe > 3) std::abort();
        CoupDuLivre();
        SuitLigne();
        const int eco = ChercheEco();
        // Accepts -1 or an index below NombreEco; with no entries only -1 passes.
        if (eco < -1 || (eco >= 0 && eco >= NombreEco)) std::abort();
        // The raw content goes to the position search whatever its kind, so tree and key files are
        // tried there too.
        if (FILE* f = openContent()) {
            ChercheLivre(f);
            std::fclose(f);
        }
        if (!play(m)) std::abort();
    }
    // The engine's book is global and would otherwise last into the next input.
    VideLivre();
    return 0;
}
