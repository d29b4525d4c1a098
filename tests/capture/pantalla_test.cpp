// The dialogs on the screen: each opens whole inside the screen's free area
// and centred on it, and stays so when it grows, at the system's font and at
// a large one. The tests run once for each screen size (tests/CMakeLists.txt).
#include "Historicos.h"

#include <QScreen>
#include <map>

using namespace prueba;

namespace {

const QString kAeropuerto =
    QString::fromUtf8("AEROPUERTO INTERNACIONAL FELIPE ÁNGELES, SANTA LUCÍA, ZUMPANGO, ESTADO DE MÉXICO.");
const QString kTezoatlan =
    QString::fromUtf8("Heroica Villa Tezoatlán de Segura y Luna, Cuna de la Independencia de Oaxaca");

// The font of the test: the system's (0) or one of that many points.
class Pantalla : public Historicos, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        letra_ = QApplication::font();
        if (GetParam() > 0) {
            QFont grande = letra_;
            grande.setPointSizeF(GetParam());
            QApplication::setFont(grande);
        }
        Historicos::SetUp();
    }
    void TearDown() override {
        Historicos::TearDown();
        QApplication::setFont(letra_);
    }

    // Where a window stands against its screen's free area: empty when it
    // lies whole inside it and centred on it.
    static std::string FueraDeSitio(QWidget* ventana) {
        Asienta();
        const QRect area = ventana->screen()->availableGeometry();
        const QRect marco = ventana->frameGeometry();
        const QPoint desvio = marco.center() - area.center();
        if (area.contains(marco) && std::abs(desvio.x()) <= 1 && std::abs(desvio.y()) <= 1) return {};
        QString texto;
        QDebug(&texto) << ventana->objectName() << marco << "on" << area;
        return texto.toStdString();
    }

    // Whether a window is smaller than its contents ask while the screen has
    // room for them: empty when it is not.
    static std::string Estrecha(QWidget* ventana) {
        Asienta();
        const QSize cabe =
            ventana->screen()->availableGeometry().size() - (ventana->frameGeometry().size() - ventana->size());
        const QSize pide = ventana->sizeHint().boundedTo(cabe);
        if (ventana->width() >= pide.width() && ventana->height() >= pide.height()) return {};
        QString texto;
        QDebug(&texto) << ventana->objectName() << ventana->size() << "asks" << ventana->sizeHint() << "room" << cabe;
        return texto.toStdString();
    }

    // A key pressed where the focus is, as a person presses it.
    static void Pulsa(int tecla) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, static_cast<Qt::Key>(tecla));
    }

    // A handler of a modal window that first notes where it opened.
    std::function<void(QDialog*)> Mide(std::function<void(QDialog*)> luego) {
        return [this, luego](QDialog* d) {
            medidos_[d->objectName()] = FueraDeSitio(d);
            luego(d);
        };
    }
    static void Cancela(QDialog* d) { Clic(Busca<QPushButton>(d, "cmdCancelar")); }

    QFont letra_;
    std::map<QString, std::string> medidos_;
};

// Every modal window of the program, opened by the control that opens it on
// the way through the wizard, from the start window to the key dialog.
TEST_P(Pantalla, EveryDialogOpensWholeAndCentred) {
    main_ = std::make_unique<frmMain>();
    Modal(Mide([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdInicio")); }));
    ASSERT_TRUE(main_->Form_Load());
    main_->show();
    estado().shown.clear();

    Mandatario(CurpMandatario(1), 2, QStringLiteral("MAND1"));
    M()->Llena_Hist_Mandatarios();
    Paso1("0");
    Siguiente();
    ASSERT_EQ(M()->Paso, Apoderados::kPaso3) << Textos().join(" | ").toStdString();
    Modal(Mide([this](QDialog* d) {
        auto* a = qobject_cast<frmApoderado*>(d);
        ASSERT_NE(a, nullptr);
        Elige(a->cmbMandato, kAnterior);
        Modal(Mide([](QDialog* f) {
            Elige(Busca<plat::ComboBox>(f, "cmbAduana"), kAduanaMexico);
            Clic(Busca<QPushButton>(f, "cmdAceptar"));
        }));
        Clic(a->cmdNuevaAduana);
        Modal(Mide(Cancela));
        Clic(a->cmdNuevoPed);
        Cancela(a);
    }));
    Clic(M()->cmdNuevo);

    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistAA) << Textos().join(" | ").toStdString();
    Modal(Mide([this](QDialog* d) {
        Modal(Mide(Cancela));
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        Cancela(d);
    }));
    Clic(M()->cmdAANuevo);
    if (!kEdicion30) {
        Modal(Mide([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); }));
        Clic(M()->cmdDudas);
        Modal(Mide([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); }));
        Clic(M()->cmdSinHistAA);
    }

    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistMM) << Textos().join(" | ").toStdString();
    M()->fgMandatarios->ClickRow(1);
    Modal(Mide(Cancela));
    Clic(M()->cmdMandNuevo);

    Responde(plat::Respuesta::Aceptar);
    Modal(Mide(Cancela));
    EXPECT_EQ(M()->Genera_archivo(), 0);
    EXPECT_EQ(Textos().size(), 1) << Textos().join(" | ").toStdString();

    QStringList dialogos = {"frmInicio",        "frmApoderado",          "frmAduanaAct", "frmPedTramitados",
                            "frmAgentes_Aduanales", "frmPeriodo_Agente", "frmPeriodo_Mandatario", "frmKey"};
    if (!kEdicion30) dialogos << "frmDudas" << "frmSinHIstorico";
    for (const QString& nombre : dialogos) {
        SCOPED_TRACE(nombre.toStdString());
        ASSERT_EQ(medidos_.count(nombre), 1u) << "never opened";
        EXPECT_EQ(medidos_[nombre], "");
    }
    EXPECT_EQ(medidos_.size(), static_cast<size_t>(dialogos.size()));
}

// The mandatary dialog grows as the mandate type shows its sections, a grid
// takes a long office's name and a list the longest municipalities: it stays
// whole on the screen and centred on it, and grows where the screen has room.
TEST_P(Pantalla, MandataryDialogStaysWholeAndCentredAsItGrows) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        EXPECT_EQ(FueraDeSitio(a), "") << "opened";
        EXPECT_EQ(Estrecha(a), "");

        // The window opens on the mandate type; the arrow chooses its first.
        ASSERT_EQ(QApplication::focusWidget(), a->cmbMandato);
        Pulsa(Qt::Key_Down);
        ASSERT_EQ(a->cmbMandato->Text(), kAnterior);
        ASSERT_TRUE(a->frPedTramitados->isVisibleTo(a));
        EXPECT_EQ(FueraDeSitio(a), "") << "with the sections of the type";
        EXPECT_EQ(Estrecha(a), "");

        AgregaAduana(a, kAeropuerto);
        AgregaPedimento(a, kAeropuerto, "1234567", QDate(2000, 12, 5));
        ASSERT_EQ(a->fgPedTramitados->Rows(), 2);
        EXPECT_EQ(FueraDeSitio(a), "") << "with the grids widened";
        EXPECT_EQ(Estrecha(a), "");

        EscogeEn(a, "cmbEntFed", "Oaxaca");
        EscogeEn(a, "cmbMDeleg", kTezoatlan);
        EXPECT_EQ(FueraDeSitio(a), "") << "with the municipalities of Oaxaca";
        EXPECT_EQ(Estrecha(a), "");
        Clic(a->cmdCancelar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Letra, Pantalla, ::testing::Values(0.0, 13.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param > 0 ? std::string("Grande") : std::string("DelSistema");
                         });

}  // namespace
