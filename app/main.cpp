// ヴェルト: the desktop program. It starts straight into its main window; the column dialog
// is made, hidden, with it; the program ends when the main window closes.

#include "files/file_replacement.h"
#include "folders/home_folder.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/remembered_settings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's own texts (the save dialog's buttons and labels) in Japanese, like the rest of the program.
void LoadJapaneseQtTexts(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv)
{
    velto::LetFileSizeLimitsFailWrites();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velto"));
    // The desktop entry the window belongs to, for the menu and the task bar.
    QApplication::setDesktopFileName(QStringLiteral("velto"));
    LoadJapaneseQtTexts(application);

    const velto::SettingsStore settings(velto::SettingsStore::defaultFilePath());
    velto::MainWindowServices services;
    services.homePath = velto::HomeFolder();
    services.messages = &velto::MessageBoxes::onScreen();
    services.settings = &settings;
    velto::MainWindow mainWindow(std::move(services));
    mainWindow.show();
    return QApplication::exec();
}
