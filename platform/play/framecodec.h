#pragma once
// Length-prefixed frames on a byte stream: a 32-bit little-endian payload
// length, then the payload. The reader refuses an empty frame and one above
// the cap before reading its body, so a peer cannot make us buffer at will.
#include "platform/core/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pm::play {

inline constexpr uint32_t kMaxFramePayload = 32 * 1024;

std::string encodeFrame(const std::string& payload);

class FrameDecoder {
public:
    void feed(const char* data, size_t size) { pending_.append(data, size); }
    // The next whole payload, nothing while a frame is incomplete, or an error
    // once the stream is malformed (the decoder then stays failed).
    Result<std::optional<std::string>> next();
    size_t buffered() const { return pending_.size(); }

private:
    std::string pending_;
    bool failed_ = false;
};

} // namespace pm::play
