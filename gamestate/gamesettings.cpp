/*
 * Gives the shared settings the values they hold until overwritten.
 */
#include "gamestate/gamesettings.h"

int32_t g_multiline = 0;
int32_t g_autoSave = 0;
int32_t g_indicatorMove = 1;
int32_t g_notation = 0;
uint8_t g_language = 6;
std::string g_settingsFile;
