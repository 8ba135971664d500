#pragma once
// Qt's own texts (standard buttons, file dialogs, wizards, input boxes) in
// the language the program shows, from the translations installed with Qt.
#include <string>

namespace pm::ui {

// Installs the translations of a language code ("pl") into the application;
// false when Qt has none for it, the texts then staying in English.
bool installQtTranslations(const std::string& language);

} // namespace pm::ui
