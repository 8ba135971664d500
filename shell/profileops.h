#pragma once
// The typed readers and writers every window uses on the settings file, with
// its value kinds: bools "1"/"0", decimal ints read like atoi from at most nine
// characters, struct values, and window placements.
#include <cstdint>
#include <string>

#include "platform/ui/windowplacement.h"

// The file that reading and writing use by default; "pm200def.env" except
// while a save to or a load from another file runs.
extern std::string g_currentSettingsFile;

// Records the default settings file name as the current one.
void InitSettingsFileName();
// Makes a file the current settings file; the game model sees its full path.
void SetCurrentSettingsFile(const std::string& name);
const std::string& DefaultSettingsFileName();

// A bare name lies in the configuration folder; an absolute path is kept.
std::string SettingsFilePath(const std::string& file);
// The open-games PGN file: the settings path with its last three characters
// replaced by "PGN".
std::string OpenGamesPgnPath(const std::string& file);

void SetProfileValue(int value, const char* section, const char* key, const std::string& file);
void GetProfileValue(int& dest, const char* section, const char* key, const char* deflt, const std::string& file);
void WriteIntSetting(int value, const char* section, const char* key, const std::string& file);
void ReadIntSetting(int& dest, const char* section, const char* key, const char* deflt, const std::string& file);
void ReadShortSetting(int16_t& dest, const char* section, const char* key, const char* deflt,
                      const std::string& file);
void ReadByteSetting(uint8_t& dest, const char* section, const char* key, const char* deflt,
                     const std::string& file);
// A text value cut to size - 1 bytes, as a buffer of that size would hold it.
std::string ReadTextSetting(const char* section, const char* key, const char* deflt, size_t size,
                            const std::string& file);
void WriteTextSetting(const std::string& value, const char* section, const char* key, const std::string& file);

// 1 when a complete placement was read into dest, else 0 and dest untouched.
int ReadWindowPlacement(pm::ui::WindowPlacement& dest, const std::string& key, const std::string& file);
void WriteWindowPlacement(const pm::ui::WindowPlacement& p, const std::string& key, const std::string& file);
void WriteBoard2DPlacement(const pm::ui::WindowPlacement& p, int n);
void WriteBoard3DPlacement(const pm::ui::WindowPlacement& p, int n);
void WriteBoard2DSettings(int turned, const std::string& boardFile, const std::string& piecesFile, int n,
                          const std::string& file);
void WriteBoard3DSettings(const std::string& boardFile, const std::string& piecesFile, int n,
                          const std::string& file);

// "2D Chess board[3]" and the like.
std::string OrdinalKey(const char* pattern, int n);
