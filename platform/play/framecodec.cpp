/*
 * Packs a payload behind its 4-byte length and cuts such payloads out of a growing buffer again.
 * One feed may complete several frames, so next has to be called until it yields nothing.
 */
#include "platform/play/framecodec.h"

namespace pm::play {

std::string encodeFrame(const std::string& payload) {
    std::string out(4, '\0');
    auto n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(n >> (8 * i));
    return out + payload;
}

Result<std::optional<std::string>> FrameDecoder::next() {
    if (failed_) return fail("the stream is already malformed");
    if (pending_.size() < 4) return std::optional<std::string>{};
    uint32_t n = 0;
    // Through uint8_t, because a signed char holding 0xC8 would otherwise spread ones over the
    // upper bits. A length of 300 arrives as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<uint8_t>(pending_[i])) << (8 * i);
    if (n == 0 || n > kMaxFramePayload) {
        failed_ = true;
        pending_.clear();
        return fail("frame length " + std::to_string(n) + " outside 1.." + std::to_string(kMaxFramePayload));
    }
    // An incomplete frame stays in pending_ untouched and is tried again after the next feed.
    if (pending_.size() < 4 + size_t(n)) return std::optional<std::string>{};
    std::string payload = pending_.substr(4, n);
    pending_.erase(0, 4 + size_t(n));
    return std::optional<std::string>{std::move(payload)};
}

} // namespace pm::play
