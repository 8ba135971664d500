#pragma once
// The numbered comments of the current language that the comment command
// shows: slot n is the text under the n-th header line ("[...]") of the
// language's comment file.
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kCommentSlots = 1150;
inline constexpr size_t kCommentSize = 399;

class BaseCommentaire {
public:
    BaseCommentaire() : slots_(kCommentSlots) {}

    // Fills the slots from the bytes of a comment file; excess headers are
    // ignored and a comment is cut at kCommentSize characters.
    void parse(std::string_view bytes);
    // The comment of a slot; empty outside the base.
    const std::string& comment(int slot) const;
    void clear();
    // A comment file was read into the base.
    bool loaded() const { return loaded_; }

private:
    std::vector<std::string> slots_;
    bool loaded_ = false;
};

BaseCommentaire& baseCommentaire();

// Loads the comment file of a language, the English one when it is missing.
void ChargeBaseCommentaire(int langue);
