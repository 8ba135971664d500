/*
 * Names the result codes, player ids, message types and flags of the session functions. The error
 * values have their top bit set, so they are written unsigned and cast; as int32_t they are
 * negative, which sets them apart from S_OK.
 */
#pragma once
// Result codes of the session layer, with the values its callers compare to.
#include <cstdint>

inline constexpr int32_t S_OK = 0;
inline constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
// receive also stores the needed size and leaves the message queued, so the caller can retry with
// a larger buffer.
inline constexpr int32_t DPERR_BUFFERTOOSMALL = static_cast<int32_t>(0x8877001Eu);
// Also returned while a call of the session is waiting, even with messages queued.
inline constexpr int32_t DPERR_NOMESSAGES = static_cast<int32_t>(0x887700BEu);
inline constexpr int32_t DPERR_NOSESSIONS = static_cast<int32_t>(0x88770104u);
inline constexpr int32_t DPERR_NOCONNECTION = static_cast<int32_t>(0x887700A0u);
inline constexpr int32_t DPERR_INVALIDPLAYER = static_cast<int32_t>(0x88770096u);
inline constexpr int32_t DPERR_TIMEOUT = static_cast<int32_t>(0x887700E6u);
inline constexpr int32_t DPERR_CANTCREATEPLAYER = static_cast<int32_t>(0x8877003Cu);
inline constexpr int32_t DPERR_ACCESSDENIED = static_cast<int32_t>(0x8877000Au);

using DPID = uint32_t;
// 0 has two senses: as sender it marks a system message, as target it means everyone.
inline constexpr DPID DPID_SYSMSG = 0;
inline constexpr DPID DPID_ALLPLAYERS = 0;

// System message types at the start of a message from DPID_SYSMSG.
inline constexpr uint32_t DPSYS_CREATEPLAYERORGROUP = 3;
inline constexpr uint32_t DPSYS_DESTROYPLAYERORGROUP = 5;
inline constexpr uint32_t DPSYS_SESSIONLOST = 0x31;
inline constexpr uint32_t DPSYS_HOST = 0x101;

inline constexpr uint32_t DPSEND_GUARANTEED = 1;
inline constexpr uint32_t DPRECEIVE_ALL = 1;
inline constexpr uint32_t DPENUMPLAYERS_SESSION = 0x80;
inline constexpr uint32_t DPSESSION_MIGRATEHOST = 0x04;
inline constexpr uint32_t DPSESSION_KEEPALIVE = 0x40;
