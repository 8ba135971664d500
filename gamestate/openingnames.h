#pragma once
// The opening-name file: records of four lines (line 0 Polish, 1 French,
// 2 English, 3 Spanish), indexed once by byte offset and read one record at a time.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int kVariantRecords = 3000; // room for every record of the key table
constexpr int kVariantWindow = 500;

// Byte offsets of the record starts, read in blocks of 10,000 bytes.
std::vector<int32_t> IndexVariantStream(std::FILE* f, size_t maxRecords = kVariantRecords);

// Line `line` (0-based) of the record at offset, read in windows of 500
// bytes; a carriage return before the newline is kept.
std::string ReadVariantLine(std::FILE* f, int32_t offset, int line);

// The line of a record wanted for a language: French, English, Spanish and
// Polish as themselves, every other language the English line.
int VariantLineFor(int language);

// An opening's name as a line of the analysis report shows it: whole, ended
// by a full stop (a line end the names file leaves is dropped, no letter cut).
std::string OpeningLineText(std::string name);
