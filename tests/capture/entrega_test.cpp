// The exit's hand-off to the cleaner, with the real cleaner program.
#include "capture/startup/Globales.h"
#include "support/Prueba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

using namespace prueba;

namespace {

class Entrega : public Prueba {};

TEST_F(Entrega, CleanerRemovesTheHandOffAndTheFileItNames) {
    // The cleaner is copied beside the database in the test folder and given execute permission
    // for its owner, so that the exit can start it there.
    const QString zarpel = QDir(QStringLiteral(KUPTOL_BIN_DIR)).filePath("Zarpel");
    ASSERT_TRUE(QFile::exists(zarpel));
    ASSERT_TRUE(QFile::copy(zarpel, Ruta("Zarpel")));
    QFile::setPermissions(Ruta("Zarpel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Db().Execute("insert into AA (Patente, Nombre) values (12, 'JUAN')");
    ASSERT_TRUE(Arranca());
    QDir().mkdir(Ruta("ENVIO"));
    {
        QFile info(Ruta("ENVIO/0012.txt"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("800|1111111|1|\r\n");
    }
    // The wizard has ended with the signing refused.
    Main()->cmdSiguiente->setEnabled(false);
    Main()->cmdAtras->setEnabled(false);
    // A refused signing for the agent "0012" matches the information file ENVIO/0012.txt written
    // above.
    gEstadoFirma = 1;
    gPatente = "0012";
    Clic(Main()->cmdSalir);
    EXPECT_EQ(estado().ended, 1);
    // The exit returns once it has written Borra.txt; the cleaner runs apart.
    EXPECT_TRUE(QFile::exists(Ruta("ENVIO/Borra.txt")));
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(" | ").toStdString();

    // Polls every 100 ms for up to 20 seconds until the cleaner has removed both the hand-off and
    // the file it names.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() &&
           (QFile::exists(Ruta("ENVIO/Borra.txt")) || QFile::exists(Ruta("ENVIO/0012.txt"))))
        QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(Ruta("ENVIO/Borra.txt")));
    EXPECT_FALSE(QFile::exists(Ruta("ENVIO/0012.txt")));
}

}  // namespace
