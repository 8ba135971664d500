/*
 * Holds the one set of host services and the helpers that still work when a service is not
 * installed: texts stay English, and machine figures come from /proc.
 */
#include "gamestate/hostservices.h"

#include <cstdlib>
#include <fstream>

namespace pm {

HostServices& host() {
    static HostServices services;
    return services;
}

std::string localText(const std::string& english) {
    ITextTable* t = host().texts;
    return t ? t->text(english) : english;
}

std::string localFormat(const std::string& english, const std::vector<TextArg>& args) {
    return formatText(localText(english), args);
}

MachineFigures readMachineFigures() {
    MachineFigures f;
    std::ifstream mem("/proc/meminfo");
    std::string key;
    uint64_t value = 0;
    std::string unit;
    // Reads name, number and unit triples, stopping at the first that does not fit; the kilobyte
    // figures become bytes.
    while (mem >> key >> value >> unit) {
        if (key == "MemTotal:") f.totalMemory = value * 1024;
        if (key == "MemAvailable:") f.freeMemory = value * 1024;
    }
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            auto colon = line.find(':');
            // Decimals are dropped, so 2400.125 reads as 2400; the first processor listed decides.
            if (colon != std::string::npos) f.processorMhz = std::atoi(line.c_str() + colon + 1);
            break;
        }
    }
    // The family stays 0, which NodeBudgetFor handles in its default case.
    return f;
}

} // namespace pm
