#include "game/translation/TranslationInstaller.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/di/Container.h"
#include "game/frame/interfaces/ITranslationService.h"
#include "game/translation/TranslationService.h"

namespace game {

void TranslationInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ITranslationService, TranslationService>();
}

bool TranslationInstaller::LoadTable(TranslationInstaller& installer, const std::string& contentDir,
                                     std::string& error) {
    const std::string path = contentDir + "/" + installer.config.translationCSV;
    std::error_code ec;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec))
        file.open(path, std::ios::binary);
    std::ostringstream text;
    if (file.is_open())
        text << file.rdbuf();
    if (!file.is_open() || file.bad()) {
        error = path + ": field \"translationCSV\": cannot read the translation table";
        return false;
    }
    const TranslationTable table = TranslationTable::Parse(text.str(), path);
    if (table.HasError()) {
        error = table.Error();
        return false;
    }
    installer.config.SetTableText(text.str(), path);
    return true;
}

}  // namespace game
