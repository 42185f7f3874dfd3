// The walk over the demo menu as its users meet it: every module and table entry a user holds
// opens, lists, filters, shows its first row in view and in change mode with every lookup's
// drop-down, every tab and grid of the form, and runs every report of its "Relatórios" button
// with the dialog's defaults. Any message, any window the walk did not ask for, fails it,
// naming the entry, the step and the text. The walk reads the menu the program builds, so a
// module that a later change adds to the demo menu is walked without editing this file.
#include "JanelaTeste.h"

#include "FORMBaseCadastro.h"
#include "FORMBaseFicha.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvFROracle.h"
#include "kvRelDialogo.h"
#include "kvErroBanco.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <QPointer>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The walk of one user's menu, entry by entry; Falhas() lists "entry › step: text".
class TPercursoMenu {
public:
    TPercursoMenu(TFGXRMain &poJanela, TkvRoteiroMensagens &poRoteiro) : FoJanela(poJanela), FoRoteiro(poRoteiro)
    {
        // A window that opens by itself (not the edit form the walk asked for) is a failure.
        QObject::connect(&FVigia, &QTimer::timeout, [this] { VigiaJanelas(); });
        FVigia.start(20);
        // Report dialogs take their defaults.
        TFkvRelDialogo::DefineResposta([](TFkvRelDialogo &) { return true; });
    }
    ~TPercursoMenu() { TFkvRelDialogo::DefineResposta({}); }

    void Percorre(const TGXRMenu &poMenu)
    {
        FsEntrada = poMenu.FsTitulo;
        QTabWidget *LpAbas = FoJanela.dockSitePrincipal();
        LpAbas->setCurrentIndex(0);
        Etapa("abrir", [&] { poMenu.FoAcao->trigger(); });
        T_FormSemPesquisa *LpLista = LpAbas->currentIndex() > 0
                                         ? LpAbas->currentWidget()->findChild<T_FormSemPesquisa *>() : nullptr;
        if (!LpLista) {
            Falha("abrir", QStringLiteral("nenhuma lista aberta"));
            return;
        }
        Etapa("filtrar", [&] { LpLista->ActionFiltrar->trigger(); });
        if (auto *LpPesquisa = qobject_cast<T_FormPesquisa *>(LpLista)) {
            if (LpPesquisa->Grade()->model() && LpPesquisa->Grade()->model()->rowCount() > 0) {
                LpPesquisa->Grade()->setCurrentIndex(LpPesquisa->Grade()->model()->index(0, 0));
                QApplication::processEvents();
                AbreEdicao("consultar", LpPesquisa->ActionConsultar);
                LpPesquisa->AtualizaAcoes(LpPesquisa->Grade());
                AbreEdicao("alterar", LpPesquisa->ActionAlterar);
            }
            Relatorios(LpPesquisa->cxbbRelatorios);
        }
        FecharTudo();
        ++FiEntradas;
    }

    // Sees each edit form as it opens, before the walk goes through it.
    std::function<void(T_FormCadastro &)> AoAbrirForm;

    const QStringList &Falhas() const { return FslFalhas; }
    int Entradas() const { return FiEntradas; }
    int Formularios() const { return FiFormularios; }

private:
    void Falha(const QString &psEtapa, const QString &psTexto)
    {
        FslFalhas << FsEntrada + QStringLiteral(" › ") + psEtapa + QStringLiteral(": ") + psTexto.simplified();
    }

    // Runs a step; every message shown meanwhile is a failure of it.
    template <typename F>
    void Etapa(const QString &psEtapa, F pfAcao)
    {
        const QString LsAnterior = FsEtapa;
        FsEtapa = psEtapa;
        if (qEnvironmentVariableIsSet("GXR_PERCURSO_PASSOS"))
            fprintf(stderr, "%s › %s\n", qPrintable(FsEntrada), qPrintable(psEtapa));
        const qsizetype LiAntes = FoRoteiro.Mensagens().size();
        pfAcao();
        QApplication::processEvents();
        for (qsizetype LiI = LiAntes; LiI < FoRoteiro.Mensagens().size(); ++LiI)
            // The demo has no customer bucket: the documents module says so each time it shows.
            // "Títulos a pagar" asks before "Alterar" puts the title into renegotiation.
            if (!FoRoteiro.Mensagens()[LiI].sTexto.startsWith(QStringLiteral("Para utilização da gestão de documentos"))
                && !(psEtapa == QLatin1String("alterar")
                     && FoRoteiro.Mensagens()[LiI].sTexto.startsWith(QStringLiteral("Confirma edição do título"))))
                Falha(psEtapa, FoRoteiro.Mensagens()[LiI].sTexto);
        FsEtapa = LsAnterior;
    }

    // The record action opens the edit form modally: it is walked from the watch and closed.
    void AbreEdicao(const QString &psEtapa, QAction *poAcao)
    {
        if (!poAcao->isEnabled() || !poAcao->isVisible())
            return;
        FbEsperaForm = true;
        FsEtapaForm = psEtapa;
        Etapa(psEtapa, [&] { poAcao->trigger(); });
        // A module without an edit form edits the row in its grid: the row is given up.
        if (FbEsperaForm && !T_DMBase::ModulosAbertos().isEmpty())
            if (TkvOracleDataSet *LpDados = T_DMBase::ModulosAbertos().constLast()->DataSetEdit();
                LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
                LpDados->Cancel();
        FbEsperaForm = false;
    }

    void VigiaJanelas()
    {
        if (FbNaVigia)
            return;
        QWidget *LpModal = QApplication::activeModalWidget();
        if (!LpModal || !LpModal->isVisible() || FaVistas.contains(QPointer<QWidget>(LpModal)))
            return;
        const QString LsClasse = QString::fromLatin1(LpModal->metaObject()->className());
        if (LsClasse == QLatin1String("TFkvAguarde"))
            return;
        FaVistas << LpModal;
        FaVistas.removeAll(QPointer<QWidget>());
        FbNaVigia = true;
        if (FbEsperaForm && qobject_cast<T_FormCadastro *>(LpModal)) {
            FbEsperaForm = false;
            ++FiFormularios;
            PercorreForm(static_cast<T_FormCadastro *>(LpModal));
        } else if (FbEsperaForm && FsEtapaForm == QLatin1String("consultar") && qobject_cast<T_FormFicha *>(LpModal)) {
            // A module whose "consultar" shows the row's record sheet: seen and closed.
            FbEsperaForm = false;
            ++FiFormularios;
            LpModal->close();
        } else {
            Falha(FsEtapa.isEmpty() ? QStringLiteral("janela") : FsEtapa,
                  QStringLiteral("janela inesperada ") + LsClasse + QStringLiteral(" \"") + LpModal->windowTitle()
                      + QLatin1Char('"'));
            LpModal->close();
        }
        FbNaVigia = false;
    }

    // Every lookup's drop-down, every tab and grid of the form; then it is cancelled.
    void PercorreForm(T_FormCadastro *poForm)
    {
        const QPointer<T_FormCadastro> LpForm(poForm);
        const QString LsEtapa = FsEtapaForm;
        if (AoAbrirForm)
            AoAbrirForm(*poForm);
        for (TkvComboBoxLookupComum *LpLookup : poForm->findChildren<TkvComboBoxLookupComum *>()) {
            const QString LsNome = LpLookup->objectName().isEmpty() ? QString::fromLatin1(LpLookup->metaObject()->className())
                                                                    : LpLookup->objectName();
            Etapa(LsEtapa + QStringLiteral(" › lista ") + LsNome, [&] {
                if (LpLookup->isEnabled() && !LpLookup->SomenteLeitura()) {
                    LpLookup->MostraLista();
                    QApplication::processEvents();
                    LpLookup->FechaLista();
                } else {
                    LpLookup->Abrir(kvfaAbrir);
                }
            });
            if (!LpForm)
                return;
        }
        for (QTabWidget *LpAbas : poForm->findChildren<QTabWidget *>())
            for (int LiAba = 0; LiAba < LpAbas->count(); ++LiAba) {
                if (!LpAbas->isTabVisible(LiAba))
                    continue;
                Etapa(LsEtapa + QStringLiteral(" › aba ") + LpAbas->tabText(LiAba).remove(QLatin1Char('&')), [&] {
                    LpAbas->setCurrentIndex(LiAba);
                    QApplication::processEvents();
                    for (auto *LpGrade : LpAbas->currentWidget()->findChildren<TkvGridDBTableView *>())
                        if (LpGrade->model())
                            LpGrade->model()->rowCount();
                });
                if (!LpForm)
                    return;
            }
        Etapa(LsEtapa + QStringLiteral(" › cancelar"), [&] {
            if (poForm->ActionCancelar->isEnabled() && poForm->cxButtonCancelar->isVisible())
                poForm->ActionCancelar->trigger();
            else
                poForm->ActionRetornar->trigger();
        });
        if (LpForm && LpForm->isVisible()) {
            Falha(LsEtapa + QStringLiteral(" › cancelar"), QStringLiteral("o formulário não fechou"));
            LpForm->close();
        }
    }

    // Every report of the button's menu (and its sub-menus), with the dialog's defaults.
    void Relatorios(TkvBotaoRelatorio *poBotao)
    {
        if (!poBotao || !poBotao->Menu())
            return;
        QList<TkvReportButtonMenuItem *> LaRelatorios;
        std::function<void(QMenu *)> Coleta = [&](QMenu *poMenu) {
            for (QAction *LpAcao : poMenu->actions()) {
                if (LpAcao->menu())
                    Coleta(LpAcao->menu());
                else if (auto *LpItem = qobject_cast<TkvReportButtonMenuItem *>(LpAcao); LpItem && LpItem->CodigoRelatorio >= 0)
                    LaRelatorios << LpItem;
            }
        };
        Coleta(poBotao->Menu());
        for (TkvReportButtonMenuItem *LpItem : LaRelatorios) {
            const QString LsTitulo = LpItem->text().remove(QLatin1Char('&'));
            Etapa(QStringLiteral("relatório ") + LsTitulo, [&] { LpItem->trigger(); });
        }
    }

    void FecharTudo()
    {
        FechaModulosAbertos();
        QTabWidget *LpAbas = FoJanela.dockSitePrincipal();
        while (LpAbas->count() > 1) {
            QWidget *LpAba = LpAbas->widget(LpAbas->count() - 1);
            LpAbas->removeTab(LpAbas->count() - 1);
            delete LpAba;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFGXRMain &FoJanela;
    TkvRoteiroMensagens &FoRoteiro;
    QTimer FVigia;
    QList<QPointer<QWidget>> FaVistas;
    QString FsEntrada, FsEtapa, FsEtapaForm;
    QStringList FslFalhas;
    bool FbEsperaForm = false;
    bool FbNaVigia = false;
    int FiEntradas = 0;
    int FiFormularios = 0;
};

// The entries of the walk: modules and table editors, in the menu's order.
QList<const TGXRMenu *> EntradasDoPercurso(const TFGXRMain &poJanela)
{
    QList<const TGXRMenu *> LaEntradas;
    for (const auto &LpMenu : poJanela.ListaMenu())
        if ((LpMenu->FiTipo == gxrMenuModulo || LpMenu->FiTipo == gxrMenuTabela) && LpMenu->FoAcao)
            LaEntradas << LpMenu.get();
    return LaEntradas;
}

// The walk is split in parts run in parallel (entry i goes to part i mod CiPartes).
constexpr int CiPartes = 3;

struct TParte {
    const char *sUsuario;
    int iParte;
};

// "admin_0": the user and the part, the test's name and its value in the listing (ctest
// names the test from both).
std::string NomeParte(const TParte &poParte)
{
    return std::string(poParte.sUsuario) + "_" + std::to_string(poParte.iParte);
}
void PrintTo(const TParte &poParte, std::ostream *pSaida) { *pSaida << NomeParte(poParte); }

class TPercursoMenuDemo : public TJanelaTeste, public ::testing::WithParamInterface<TParte> {};

TEST_P(TPercursoMenuDemo, CadaEntradaAbreListaEditaECancelaSemMensagem)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra(DadosDemo(GetParam().sUsuario));
    ASSERT_NE(LpJanela, nullptr);
    ASSERT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
    const auto LaEntradas = EntradasDoPercurso(*LpJanela);
    ASSERT_FALSE(LaEntradas.isEmpty());
    TPercursoMenu LPercurso(*LpJanela, LRoteiro);
    for (qsizetype LiI = GetParam().iParte; LiI < LaEntradas.size(); LiI += CiPartes)
        LPercurso.Percorre(*LaEntradas[LiI]);
    EXPECT_TRUE(LPercurso.Falhas().isEmpty()) << LPercurso.Falhas().join(QLatin1Char('\n')).toStdString();
    RecordProperty("entradas", LPercurso.Entradas());
    RecordProperty("formularios", LPercurso.Formularios());
}

INSTANTIATE_TEST_SUITE_P(Demo, TPercursoMenuDemo,
                         ::testing::Values(TParte{"admin", 0}, TParte{"admin", 1}, TParte{"admin", 2},
                                           TParte{"joao", 0}, TParte{"joao", 1}, TParte{"joao", 2}),
                         [](const ::testing::TestParamInfo<TParte> &poInfo) { return NomeParte(poInfo.param); });

// The company form lists the economic groups as the administrator opens it; with the
// users' grant on their view taken away, the walk fails naming the entry, the step and the
// refusal in Portuguese, and the server's text reaches the error log only.
TEST_F(TPercursoMenuDemo, EmpresasListaGruposEconomicosEFalhaSemOGrant)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra(DadosDemo("admin"));
    ASSERT_NE(LpJanela, nullptr);
    const TGXRMenu *LpEmpresas = nullptr;
    for (const TGXRMenu *LpMenu : EntradasDoPercurso(*LpJanela))
        if (LpMenu->FsTitulo == QLatin1String("Empresas"))
            LpEmpresas = LpMenu;
    ASSERT_NE(LpEmpresas, nullptr);
    QStringList LslGrupos;
    {
        TPercursoMenu LPercurso(*LpJanela, LRoteiro);
        LPercurso.AoAbrirForm = [&LslGrupos](T_FormCadastro &poForm) {
            auto *LpGrupo = poForm.findChild<TkvComboBoxLookupComum *>(QStringLiteral("edCodEmpresaGrupo"));
            if (!LpGrupo || !LpGrupo->Abrir(kvfaAbrir) || !LslGrupos.isEmpty())
                return;
            TkvOracleDataSet *LpLista = LpGrupo->DataSetPesquisa();
            for (LpLista->First(); !LpLista->Eof(); LpLista->Next())
                LslGrupos << LpLista->FieldByName(QStringLiteral("DESC_Grupo")).AsString();
            // The form and the groups' list as the administrator sees them.
            QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
            poForm.grab().save(QStringLiteral(CAPTURAS_DIR "/empresa-admin.png"));
            if (LpGrupo->Lista())
                LpGrupo->Lista()->grab().save(QStringLiteral(CAPTURAS_DIR "/empresa-admin-grupos.png"));
        };
        LPercurso.Percorre(*LpEmpresas);
        EXPECT_TRUE(LPercurso.Falhas().isEmpty()) << LPercurso.Falhas().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(LslGrupos, (QStringList{"Grupo Kova", "Grupo Parceiro"}));

    Psql("REVOKE SELECT ON gxr.vw_glb_empresagrupo FROM gxr_usuario");
    QStringList LslTecnico;
    EkvErroBanco::DefineRegistroTecnico([&LslTecnico](const QString &psTexto) { LslTecnico << psTexto; });
    TPercursoMenu LPercurso(*LpJanela, LRoteiro);
    LPercurso.Percorre(*LpEmpresas);
    EkvErroBanco::DefineRegistroTecnico({});
    const QString LsFalhas = LPercurso.Falhas().join(QLatin1Char('\n'));
    EXPECT_TRUE(LsFalhas.contains(QStringLiteral("Empresas › consultar › lista edCodEmpresaGrupo: Problema para abrir SQL "
                                                 "Você não tem permissão para consultar grupos econômicos.")))
        << LsFalhas.toStdString();
    EXPECT_FALSE(LsFalhas.contains(QLatin1String("ORA-")) || LsFalhas.contains(QLatin1String("permission")))
        << LsFalhas.toStdString();
    ASSERT_FALSE(LslTecnico.isEmpty());
    EXPECT_EQ(LslTecnico.first(), "ORA-01031: permission denied for view vw_glb_empresagrupo");
}

// maria holds no entry: none of the demo menu's modules and tables is in her menu, and a
// module called by name (as an alert or a command of the program opens one) is refused in
// Portuguese.
TEST_F(TPercursoMenuDemo, MariaNaoVeNemAbrePeloNomeOQueNaoTem)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra(DadosDemo("maria"));
    ASSERT_NE(LpJanela, nullptr);
    const QStringList LslEntradas =
        Valor("SELECT descrmenu FROM gxr.glb_menu WHERE codsistema IS NULL AND constipo IN (55, 70) ORDER BY 1")
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(LslEntradas.size(), 20);
    const QStringList LslDela = Titulos(*LpJanela);
    for (const QString &LsEntrada : LslEntradas)
        EXPECT_FALSE(LslDela.contains(LsEntrada)) << LsEntrada.toStdString();

    const QStringList LslClasses =
        Valor("SELECT DISTINCT comando FROM gxr.glb_menu WHERE codsistema IS NULL AND constipo = 55 ORDER BY 1")
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &LsClasse : LslClasses) {
        const qsizetype LiAntes = LRoteiro.Mensagens().size();
        LpJanela->AbreModulo(-1, LsClasse, false, false, QString(), QString(), QIcon());
        EXPECT_EQ(LpJanela->dockSitePrincipal()->count(), 1) << LsClasse.toStdString();
        ASSERT_EQ(LRoteiro.Mensagens().size(), LiAntes + 1) << LsClasse.toStdString();
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith(QStringLiteral("Acesso negado\n\nVocê não tem permissão para acessar o módulo ")))
            << LRoteiro.Ultima().sTexto.toStdString();
    }
    EXPECT_TRUE(T_DMBase::ModulosAbertos().isEmpty());
    // The administrator opens the same by name.
    Sai();
    LpJanela = Entra(DadosDemo("admin"));
    const qsizetype LiAntes = LRoteiro.Mensagens().size();
    LpJanela->AbreModulo(-1, QStringLiteral("TdmExemplo"), false, false, QString(), QString(), QIcon());
    EXPECT_EQ(LpJanela->dockSitePrincipal()->count(), 2);
    EXPECT_EQ(LRoteiro.Mensagens().size(), LiAntes);
}

}  // namespace
