/*
 * Binds the translation config and service into the container and fills that config with the
 * table's text. The text is read from disk and parsed once as a check before the config receives
 * it, so a failed load leaves the config as it was.
 */
#include "game/translation/TranslationInstaller.h"

#include <string>

#include "engine/core/FileRead.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslationService.h"

namespace game {

void TranslationInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ITranslationService, TranslationService>();
}

void TranslationInstaller::ListRecords(engine::RecordCatalog& catalog) {
    catalog.Add(config);
}

bool TranslationInstaller::LoadTable(TranslationInstaller& installer, const std::string& contentDir,
                                     std::string& error) {
    const std::string path = contentDir + "/" + installer.config.translationCSV;
    std::string text;
    std::string problem;
    if (!engine::ReadWholeFile(path, text, problem, engine::kMaxRecordFileBytes)) {
        error = path + ": field \"translationCSV\": cannot read the translation table: " + problem;
        return false;
    }
    // This parse serves only as a check and its table is dropped; the config keeps the raw text.
    // With the header "code;en-us;fr", a row "PLAY;Play" is refused for having 2 cells against 3.
    const TranslationTable table = TranslationTable::Parse(text, path);
    if (table.HasError()) {
        error = table.Error();
        return false;
    }
    installer.config.SetTableText(std::move(text), path);
    return true;
}

}  // namespace game
