#pragma once
// The application object of the libFuzzer entries whose readers need Qt.
#include <QApplication>

namespace pm::fuzz {

// Never destroyed: Qt's teardown after the last run is no part of the readers.
inline void startApplication(int* argc, char*** argv) {
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
}

} // namespace pm::fuzz
