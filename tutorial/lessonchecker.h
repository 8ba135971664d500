#pragma once
// The lesson checker behind "tutorial --check": compiles a lesson and walks
// every branch of it the way a pupil could take it, replaying its board
// against the rules of chess, and reports what would go wrong in play: moves
// shown or expected that are not legal there, keys that lead nowhere, blocks
// no key leaves, comments missing from the comment file, sounds and clips
// that are not shipped.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/texttable.h"

class BaseCommentaire;

struct LessonProblem {
    int line = 0; // 1 is the title line
    std::string message;
};

class LessonChecker {
public:
    // shipped(name) tells whether the data-file search finds a file
    // ("wav\clic.wav"); the messages are the Polish ones of texts.
    LessonChecker(const BaseCommentaire& comments, std::function<bool(const std::string&)> shipped,
                  const pm::TextTable& texts);

    std::vector<LessonProblem> checkFile(const std::string& path) const;
    std::vector<LessonProblem> checkText(std::string_view bytes) const;

private:
    const BaseCommentaire& comments_;
    std::function<bool(const std::string&)> shipped_;
    const pm::TextTable& texts_;
};

// Checks each file against the installed comment file and data, writes one
// line per problem ("file:line: message") and a last line that counts the
// lessons and the problems (row 239); returns the problems.
int CheckLessons(const std::vector<std::string>& files, const pm::TextTable& texts, std::ostream& out);
