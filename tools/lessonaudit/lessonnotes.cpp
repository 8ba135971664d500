/*
 * Picks the notes out of a lesson's text. FreeLines tracks quotes to tell lines that start outside
 * a text from lines inside one, and ReadLessonNotes matches the former against fixed Polish
 * phrases. A line with a note's prefix ends up either as a note or as an error, so misspelt notes
 * do not vanish.
 */
#include "tools/lessonaudit/lessonnotes.h"

#include <regex>

// A doubled quote inside a text does not end it.
std::vector<FreeLine> FreeLines(std::string_view bytes) {
    std::vector<FreeLine> out;
    bool inText = false;
    size_t at = 0;
    int lineNo = 0;
    while (at < bytes.size()) {
        ++lineNo;
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The state at the start of the line decides, so this must come before the scan of its
        // quotes: a line that opens a text is itself free, while the lines the text continues on
        // are not.
        if (!inText) out.push_back({at, lineNo, line});
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '"') continue;
            // Inside a text, "" is skipped as a pair. Outside, the two quotes open and close an
            // empty text and leave the state as it was.
            if (inText && i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
                continue;
            }
            inText = !inText;
        }
        at = end + 1;
    }
    return out;
}

std::vector<LessonNote> ReadLessonNotes(std::string_view bytes, std::vector<NoteError>& errors) {
    static const std::regex mate(R"(Zadanie: mat w ([1-9])\.?)");
    static const std::regex task(R"(Zadanie: (szach|bicie|dobry ruch|obrona przed matem|ruch)\.?)");
    static const std::regex claim(R"(Ocena: (remis|wygrywają białe|wygrywają czarne), ruch (białych|czarnych)\.?)");
    std::vector<LessonNote> notes;
    for (const auto& [offset, line, text] : FreeLines(bytes)) {
        const bool isTask = text.rfind("Zadanie:", 0) == 0, isClaim = text.rfind("Ocena:", 0) == 0;
        if (!isTask && !isClaim) continue;
        std::smatch m;
        LessonNote note;
        note.offset = offset;
        note.line = line;
        // The whole line has to match, apart from the optional full stop; a trailing space already
        // makes the note an error.
        if (std::regex_match(text, m, mate)) {
            note.kind = TaskKind::Mate;
            note.mateIn = std::stoi(m[1]);
        } else if (std::regex_match(text, m, task)) {
            const std::string w = m[1];
            note.kind = w == "szach"        ? TaskKind::Check
                        : w == "bicie"      ? TaskKind::Capture
                        : w == "dobry ruch" ? TaskKind::Good
                        : w == "obrona przed matem" ? TaskKind::Defence
                                            : TaskKind::Move;
        } else if (std::regex_match(text, m, claim)) {
            note.task = false;
            const std::string v = m[1];
            note.verdict = v == "remis" ? Verdict::Draw : v == "wygrywają białe" ? Verdict::WhiteWins : Verdict::BlackWins;
            note.sideToMove = m[2] == "białych" ? 0 : 1;
        } else {
            errors.push_back({line, "the note \"" + text + "\" is not understood"});
            continue;
        }
        notes.push_back(note);
    }
    return notes;
}

std::string TaskName(TaskKind kind, int mateIn) {
    switch (kind) {
    case TaskKind::Mate: return "mat w " + std::to_string(mateIn);
    case TaskKind::Check: return "szach";
    case TaskKind::Capture: return "bicie";
    case TaskKind::Good: return "dobry ruch";
    case TaskKind::Defence: return "obrona przed matem";
    case TaskKind::Move: return "ruch";
    }
    // Reached only for a value outside the enumeration.
    return "";
}
