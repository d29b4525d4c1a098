#pragma once
// The toolkit's own texts in Spanish: the labels of the file-open dialog, the
// text boxes' context menu, the date picker's month and day names and the
// rest of what the toolkit draws by itself. The program's own texts are its
// own and are not translated.

namespace plat {

// Loads the toolkit's Spanish translations (Debian's qt6-translations-l10n)
// and makes Spanish the default language of dates and numbers shown by the
// toolkit. Called once, right after the application object is made and
// before any window; without the translations the toolkit stays in English.
void TextosDelToolkitEnEspanol();

}  // namespace plat
