// Merges the comment sources of a language (files of "[NNNN]" blocks, in any
// order across files) into the one comment file the course reads, whose slots
// are counted by position: every number from 0 to the highest is written, the
// unused ones empty, with CRLF line ends.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 5000;
// What one slot of the course's comment base holds.
constexpr size_t kSlotSize = 399;

bool headerNumber(const std::string& line, int& number) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    number = 0;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9' || i > 5) return false;
        number = number * 10 + (line[i] - '0');
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: makecomments OUTPUT SOURCE...\n";
        return 2;
    }
    std::map<int, std::vector<std::string>> slots;
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << argv[a] << ": cannot read\n";
            return 1;
        }
        std::vector<std::string>* current = nullptr;
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            int number = 0;
            if (headerNumber(line, number)) {
                if (number >= kSlots) {
                    std::cerr << argv[a] << ":" << lineNo << ": comment " << number << " is past the last slot\n";
                    return 1;
                }
                if (slots.count(number)) {
                    std::cerr << argv[a] << ":" << lineNo << ": comment " << number << " is written twice\n";
                    return 1;
                }
                current = &slots[number];
                continue;
            }
            if (!current) continue; // notes before the first block
            current->push_back(line);
        }
    }
    // Blank lines closing a block are layout of the source, not text.
    for (auto& [number, lines] : slots) {
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        // The course keeps each line with its CRLF, less the last line feed.
        size_t size = 0;
        for (const std::string& l : lines)
            size += l.size() + 2;
        if (size > kSlotSize + 1) {
            std::cerr << "comment " << number << " takes " << size - 1 << " bytes, more than the " << kSlotSize
                      << " a slot holds\n";
            return 1;
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    const int last = slots.empty() ? -1 : slots.rbegin()->first;
    for (int n = 0; n <= last; ++n) {
        char header[16];
        std::snprintf(header, sizeof header, "[%04d]\r\n", n);
        out << header;
        auto it = slots.find(n);
        if (it == slots.end()) continue;
        for (const std::string& l : it->second) out << l << "\r\n";
    }
    if (!out) {
        std::cerr << argv[1] << ": cannot write\n";
        return 1;
    }
    return 0;
}
