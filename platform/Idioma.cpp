/*
 * Makes Spanish (Mexico) the default locale and installs the toolkit's Spanish translations when a
 * file for them is found.
 */
#include "Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

void TextosDelToolkitEnEspanol() {
    const QLocale espanol(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(espanol);
    // Owned by the application object; deleted at once if no file loads.
    auto* qt = new QTranslator(QCoreApplication::instance());
    // qtbase_es_MX.qm when there is one, otherwise qtbase_es.qm.
    if (qt->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace plat
