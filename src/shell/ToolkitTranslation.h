#pragma once

class QCoreApplication;

namespace shell {

// Loads the toolkit's own Japanese texts (file dialog, message box buttons),
// whatever the user's locale, so the whole interface speaks one language.
// Returns false when the translation is not installed.
bool installToolkitTranslation(QCoreApplication& app);

} // namespace shell
