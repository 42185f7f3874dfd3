// The example module's search form driven as a user would: filter, grid, grouping, saved
// layout, multi-row delete; screenshots for a look by eye.
#include "ModuloTeste.h"

#include "FORMBaseImporta.h"
#include "FORMBasePesquisa.h"
#include "FORMBasePesquisa_andamento.h"
#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvArquivos.h"
#include "kvImpressao.h"
#include "kvRelPrevia.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>

namespace {

// Returns null when the module does not open or when its search form is not a T_FormPesquisa, so
// callers assert on the pointer before using it. The fixed 1000 x 460 size gives the pictures
// taken by Foto the same frame on every run.
T_FormPesquisa *AbreExemplo()
{
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmExemplo"), 10, QString(), QString(), false, false);
    if (!LpModulo)
        return nullptr;
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    if (LpForm)
        LpForm->resize(1000, 460);
    return LpForm;
}

// The main data module with the example's search form open (nothing read yet).
struct TExemploAberto : TModuloTeste {
    // The initialiser runs after the TModuloTeste base is built, so the module opens in an
    // environment that is already up. A failed opening shows as a null pForm.
    T_FormPesquisa *pForm = AbreExemplo();
};

// Selects grid rows by dataset row: the last becomes the current row (which selects it
// alone), then the others join the selection.
void SelecionaLinhas(TkvGridDBTableView *poGrade, std::initializer_list<int> paLinhas)
{
    const int LiCodigo = poGrade->Coluna(QStringLiteral("CODEXEMPLO"));
    // This has to come before the loop: making a row current replaces the selection and would drop
    // rows already added. The list must not be empty, since std::prev reads its last element. With
    // {2, 3}, row 3 becomes current and then rows 2 and 3 are both selected.
    poGrade->setCurrentIndex(poGrade->Modelo()->IndiceDaLinha(*std::prev(paLinhas.end()), LiCodigo));
    for (int LiLinha : paLinhas)
        poGrade->selectionModel()->select(poGrade->Modelo()->IndiceDaLinha(LiLinha, LiCodigo),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void Foto(QWidget *poForm, const char *psNome)
{
    // Kept for a look by eye when GXR_TEST_FOTOS names a folder.
    const QString LsPasta = qEnvironmentVariable("GXR_TEST_FOTOS");
    // An unset variable and an empty one both mean that no picture is taken.
    if (LsPasta.isEmpty())
        return;
    QDir().mkpath(LsPasta);
    // Pending layout and paint events must run first, or the grab could show the form before its
    // latest change.
    QApplication::processEvents();
    poForm->grab().save(LsPasta + QLatin1Char('/') + QLatin1String(psNome) + QStringLiteral(".png"));
}

}  // namespace

TEST(FormPesquisa, FiltraAgrupaGuardaERestauraLayout)
{
    // When Disponivel() is false the body ends before any module is opened, and none of the checks
    // below run.
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    EXPECT_EQ(LpForm->windowTitle(), QStringLiteral("Cadastro de Exemplo"));
    // The list of open modules holds just the one opened by AbreExemplo, so its first entry is the
    // module behind this form.
    auto *LpModulo = qobject_cast<TdmExemplo *>(T_DMBase::ModulosAbertos().constFirst());
    // Filter controls are visible: nothing is read until the user filters.
    EXPECT_FALSE(LpModulo->QPesquisa->Active());
    EXPECT_FALSE(LpForm->FiltroRecolhido());
    Foto(LpForm, "pesquisa-filtro-aberto");

    // The text is typed in lower case on purpose: the condition checked below has 'P%', because
    // the value is put in upper case to match Upper(e.Nome).
    QTest::keyClicks(LpForm->findChild<QLineEdit *>(QStringLiteral("edFiltroNome")), QStringLiteral("p%"));
    QTest::mouseClick(LpForm->findChild<QPushButton *>(QStringLiteral("cxButtonFiltrar")), Qt::LeftButton);
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // The filter leaves two of the five demo rows. The grid is not grouped yet, so top-level rows
    // are records here.
    ASSERT_EQ(LpGrade->model()->rowCount(), 2);
    EXPECT_EQ(LpModulo->FiltroBase(), QStringLiteral(" AND (((Upper(e.Nome) LIKE 'P%')))"));
    // A successful read folds the panel and swaps the two actions: Remover becomes available and
    // Filtrar is off until the filter is removed.
    EXPECT_TRUE(LpForm->FiltroRecolhido());
    EXPECT_TRUE(LpForm->ActionRemoverFiltro->isEnabled());
    EXPECT_FALSE(LpForm->ActionFiltrar->isEnabled());
    EXPECT_EQ(LpForm->findChild<QLineEdit *>(QStringLiteral("edEstatisticaRegistros"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(LpGrade->BotaoNavegador(TkvGridDBTableView::CiLog)->isVisibleTo(LpForm));
    EXPECT_TRUE(LpGrade->BotaoNavegador(TkvGridDBTableView::CiAnexos)->isVisibleTo(LpForm));
    EXPECT_TRUE(LpGrade->BotaoNavegador(TkvGridDBTableView::CiFollowup)->isVisibleTo(LpForm));
    Foto(LpForm, "pesquisa-filtro-fechado");

    // Remover filtro reopens the panel; all rows, grouped by company.
    LpForm->ActionRemoverFiltro->trigger();
    EXPECT_FALSE(LpForm->FiltroRecolhido());
    // Removing the filter also closes the query instead of reading again, so ActionFiltrar has to
    // be triggered below to get rows.
    EXPECT_FALSE(LpModulo->QPesquisa->Active());
    // The name must be empty for the next read to bring all five rows; the group sizes checked
    // below, 3 and 2, depend on that.
    LpForm->findChild<QLineEdit *>(QStringLiteral("edFiltroNome"))->clear();
    LpForm->findChild<QCheckBox *>(QStringLiteral("ckAutoRetrai"))->setChecked(false);
    LpForm->ActionFiltrar->trigger();
    LpGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
    // Once grouped, the top level of the model holds the groups and the records are their
    // children: two companies, the first with 3 rows. The group text is caption, value and row
    // count, hence "Empresa: 2 (2)" for the second.
    ASSERT_EQ(LpGrade->model()->rowCount(), 2);
    EXPECT_EQ(LpGrade->model()->rowCount(LpGrade->model()->index(0, 0)), 3);
    EXPECT_EQ(LpGrade->model()->index(1, 0).data().toString(), QStringLiteral("Empresa: 2 (2)"));
    const int LiNome = LpGrade->Coluna(QStringLiteral("NOME"));
    // An odd width such as 333 is unlikely to be a default, so finding it again after reopening
    // shows that it came from the saved layout.
    LpGrade->setColumnWidth(LiNome, 333);
    Foto(LpForm, "pesquisa-agrupada");

    // Close: the layout is kept per form and user; reopening restores it.
    LpForm->close();
    // Lets the work queued by close() finish before the files are looked for and the form is
    // opened again.
    QApplication::processEvents();
    // The file name ends in the user's number padded to six digits, here 000007; user 42 gives
    // 000042 in the next test.
    const QString LsBase = kvArquivos::CaminhoTemporario() + QStringLiteral("/views/FExemplo_Pesquisa_000007");
    const auto Existe = [&](const char *psFim) { return QFileInfo::exists(LsBase + QLatin1String(psFim)); };
    EXPECT_TRUE(Existe("_view.prp"));
    EXPECT_TRUE(Existe(".prp"));
    // From here on LpForm is the new form. LpGrade and LpModulo still refer to the first opening,
    // so the checks below go through LpForm->Grade() instead.
    LpForm = AbreExemplo();
    ASSERT_NE(LpForm, nullptr);
    // The layout is checked after a read, with neither AgrupaPor nor setColumnWidth called on the
    // new grid, so both values can only come from the files.
    LpForm->ActionFiltrar->trigger();
    EXPECT_EQ(LpForm->Grade()->CampoAgrupado(), QStringLiteral("CODEMPRESA"));
    EXPECT_EQ(LpForm->Grade()->columnWidth(LiNome), 333);
    EXPECT_EQ(LpForm->NomeArquivoPropriedades(), LsBase);

    // Voltar Padrão: both files go and nothing is saved on close.
    T.Roteiro.Responde(mrYes).Responde(mrOk);
    // The two answers must be queued before this trigger, in the order the messages appear: yes to
    // the question, then ok to the notice whose text Ultima() returns.
    LpForm->actionVoltarPadrao->trigger();
    EXPECT_FALSE(Existe("_view.prp"));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Personalizações foram excluídas")));
    LpForm->close();
    QApplication::processEvents();
    EXPECT_FALSE(Existe("_view.prp"));
}

TEST(FormPesquisa, LayoutSeparadoPorUsuarioETabela)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The user's number given here is the one expected at the end of the file name, which keeps
    // the layouts of two users of one table apart.
    TModuloTeste T(42);
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("T_DMMemoria"), 70, QStringLiteral("DEMO_EXEMPLO"),
                                               QString(), false, false);
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    // The plain search form is named after the base table.
    EXPECT_EQ(LpForm->NomeArquivoPropriedades(),
              kvArquivos::CaminhoTemporario() + QStringLiteral("/views/DEMO_EXEMPLO_000042"));
}

// The progress windows a loop shows, as they come on the screen.
class TAndamentos : public QObject {
public:
    // A filter on the application object sees the events of all widgets, which is how windows
    // created inside the delete loop are caught without having a pointer to them.
    TAndamentos() { qApp->installEventFilter(this); }
    ~TAndamentos() override { qApp->removeEventFilter(this); }
    QStringList aTextos;
    // Starts true and is combined with each window seen, so a single window without the flag turns
    // it false for good. It also stays true when no window appears, which is why the test compares
    // aTextos as well.
    bool bSempreNoTopo = true;

protected:
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override
    {
        // The label is read at the moment of showing, so a window counts with the text it had when
        // it came up, not with one set later.
        if (poEvento->type() == QEvent::Show) {
            if (auto *LpJanela = qobject_cast<T_FormPesquisa_Andamento *>(poObjeto)) {
                aTextos << LpJanela->lbAndamento->text();
                bSempreNoTopo = bSempreNoTopo && LpJanela->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            }
        }
        // Returning false lets the event go on to its window; true would swallow the Show event.
        return false;
    }
};

TEST(FormPesquisa, ExclusaoMultiplaPulaOQueOPacoteRecusa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    LpForm->ActionFiltrar->trigger();
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    ASSERT_EQ(LpGrade->model()->rowCount(), 5);
    LpForm->ActionSelecaoMultipla->trigger();
    // Rows of codes 3 (deletable) and 4 (refused by the package).
    SelecionaLinhas(LpGrade, {2, 3});
    // Rows are counted from zero: 2 and 3 hold codes 3 and 4 while the five demo rows are in code
    // order.
    ASSERT_EQ(LpGrade->LinhasSelecionadas(), 2);
    // The boxes come with Seleção Múltipla and show the selection.
    const int LiCaixa = LpGrade->Modelo()->ColunaMarcacao();
    // A negative column would make the indexes below invalid, so the test stops here in that case.
    ASSERT_GE(LiCaixa, 0);
    EXPECT_EQ(LpGrade->model()->index(2, LiCaixa).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Row 1 was not selected; its empty box shows that the boxes follow the selection and are not
    // simply all ticked.
    EXPECT_EQ(LpGrade->model()->index(1, LiCaixa).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // With two rows selected there is no single record to change, so Alterar is off while Apagar
    // stays on.
    EXPECT_FALSE(LpForm->ActionAlterar->isEnabled());
    EXPECT_TRUE(LpForm->ActionApagar->isEnabled());

    T.Roteiro.Responde(mrYes).Responde(mrOk);
    // Must exist before the trigger: the whole delete loop runs inside it, and windows shown
    // earlier would be missed.
    TAndamentos LAndamentos;
    LpForm->ActionApagar->trigger();
    // One progress window per row, above the others, each closed after its row.
    EXPECT_EQ(LAndamentos.aTextos, QStringList({"Apagando 3", "Apagando 4"}));
    EXPECT_TRUE(LAndamentos.bSempreNoTopo);
    // Objects released with deleteLater wait for the event loop, which the test does not run here;
    // this carries out those deletions before the windows are searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<T_FormPesquisa_Andamento *>(LpJanela) && LpJanela->isVisible());
    // Exactly two messages for two rows: one question for the whole selection and one closing
    // report that names the refused row and its reason.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T.Roteiro.Mensagens().at(0).sTexto.contains(QStringLiteral("aos 2 registros de Exemplo")));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("4: Exemplo 4 é protegido")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // Read from the table itself: code 3 is gone, while 4 survived the refusal without undoing the
    // deletion of 3.
    EXPECT_EQ(T.Psql("SELECT string_agg(codexemplo::text, ',' ORDER BY codexemplo) FROM gxr.demo_exemplo"),
              QStringLiteral("1,2,4,5"));
    EXPECT_EQ(LpGrade->model()->rowCount(), 4);
    // A refused row must not leave the module marked as busy.
    EXPECT_FALSE(qobject_cast<T_DMBase *>(T_DMBase::ModulosAbertos().constFirst())->Ocupado());
}

TEST(FormPesquisa, ExcluirUmRegistroPedeConfirmacao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    // Without an edit form the controller asks for the delete itself.
    qobject_cast<T_DMBase *>(T_DMBase::ModulosAbertos().constFirst())->SetClasseFormCadastro({});
    LpForm->ActionFiltrar->trigger();
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // Dataset row 2 holds code 3, the record named in the confirmation text below.
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(2, 0));
    // One answer for each of the two triggers: the first delete is declined and the second
    // accepted.
    T.Roteiro.Responde(mrNo).Responde(mrYes);
    LpForm->ActionApagar->trigger();
    // After the "no" all five records must still be there, which also leaves row 2 in place for
    // the second attempt.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QStringLiteral("5"));
    LpForm->ActionApagar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirmação para \"Excluir Exemplo\"...")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma ação para o registro  ID 3?")));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo WHERE codexemplo = 3"), QStringLiteral("0"));
    EXPECT_EQ(LpGrade->model()->rowCount(), 4);
}

TEST(FormPesquisa, EnterPassaAoProximoControleForaDaGrade)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    // focusWidget() reports the focus of the active window, so the form has to be active for the
    // checks to mean anything.
    QApplication::setActiveWindow(LpForm);
    auto *LpCodigo = LpForm->findChild<QLineEdit *>(QStringLiteral("edFiltroCodigo"));
    auto *LpNome = LpForm->findChild<QLineEdit *>(QStringLiteral("edFiltroNome"));
    LpCodigo->setFocus();
    QTest::keyClick(LpCodigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), LpNome);
    LpForm->ActionFiltrar->trigger();
    // The wait dialog took the activation while reading.
    QApplication::setActiveWindow(LpForm);
    LpForm->Grade()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), LpForm->Grade());
    // Unlike the edit above, the grid keeps the focus when Enter is pressed in it.
    QTest::keyClick(LpForm->Grade(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), LpForm->Grade());
}

TEST(FormPesquisa, ImprimeConsultaNoEstiloRetrato)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    // Adds codes 101 to 295 to the five demo rows, 200 in all, so that the print runs over several
    // pages. It must happen before the read below.
    T.Psql("INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome) "
           "SELECT 100 + g, 1, 'Posto ' || g FROM generate_series(1, 195) g");
    LpForm->ActionFiltrar->trigger();
    ASSERT_EQ(LpForm->Grade()->model()->rowCount(), 200);
    LpForm->Grade()->AgrupaPor(QStringLiteral("CODEMPRESA"));

    // A QPointer turns null when the preview is destroyed, which the last check of this test
    // relies on.
    QPointer<TFkvRelPrevia> LpPrevia = LpForm->ImprimirConsulta();
    ASSERT_TRUE(LpPrevia);
    EXPECT_TRUE(LpPrevia->isVisible());
    Foto(LpPrevia, "imprimir-consulta");
    const TkvRelDocumento &LDocumento = LpPrevia->Documento();
    const int LiPaginas = LDocumento.Paginas();
    ASSERT_GE(LiPaginas, 4);
    QString LsTexto;
    for (int p = 0; p < LiPaginas; ++p)
        LsTexto += LDocumento.TextoPagina(p) + QLatin1Char('\n');
    // Every page: the caption as title, the column captions, "Página N / M", "Emitido em".
    EXPECT_EQ(LsTexto.count(LpForm->windowTitle()), LiPaginas) << LsTexto.toStdString();
    EXPECT_EQ(LsTexto.count(QStringLiteral("Emitido em ")), LiPaginas);
    // Both %1 take the same number, so this is the text of the last page; with 5 pages it is
    // "Página 5 / 5". "Posto 195" below shows that the last inserted row was printed too.
    EXPECT_TRUE(LsTexto.contains(QStringLiteral("Página %1 / %1").arg(LiPaginas)));
    EXPECT_TRUE(LsTexto.contains(QStringLiteral("Posto 195")));

    // The PDF carries the caption, the description and the user's name.
    QTemporaryDir LPasta;
    // LPasta removes its folder when it goes out of scope, so the PDF can be used only within this
    // test.
    const QString LsArquivo = LPasta.filePath(QStringLiteral("consulta.pdf"));
    ASSERT_TRUE(LpPrevia->ExportaPDF(LsArquivo));
    QPdfDocument LPdf;
    ASSERT_EQ(LPdf.load(LsArquivo), QPdfDocument::Error::None);
    EXPECT_EQ(LPdf.pageCount(), LiPaginas);
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Title).toString(), LpForm->windowTitle());
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Subject).toString(),
              QStringLiteral("Relatório automático da consulta de ") + LpForm->windowTitle());
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Author).toString(), kvImpressao::NomeUsuario());
    // Pages are numbered from zero here, so page 0 carries "Página 1".
    EXPECT_TRUE(LPdf.getAllText(0).text().contains(QStringLiteral("Página 1 / %1").arg(LiPaginas)));
    // The folder already exists when the variable is set, because Foto created it earlier in this
    // test.
    if (!qEnvironmentVariableIsEmpty("GXR_TEST_FOTOS"))
        QFile::copy(LsArquivo, qEnvironmentVariable("GXR_TEST_FOTOS") + QStringLiteral("/consulta.pdf"));
    LpPrevia->close();
    // Closing only schedules the deletion of the preview; sending the deferred events carries it
    // out, so that the pointer can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(LpPrevia);
}

TEST(FormPesquisa, FiltroInvalidoMantemPainelAberto)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    T_FormPesquisa *LpForm = T.pForm;
    ASSERT_NE(LpForm, nullptr);
    auto *LpEmpresa = LpForm->findChild<TkvComboBoxLookupEmpresa *>(QStringLiteral("edGrupoFiltroEmpresa"));
    ASSERT_NE(LpEmpresa, nullptr);
    // Making the empty company field mandatory is enough to render the filter invalid without
    // typing anything.
    LpEmpresa->Validador().SetPodeVazio(false);
    LpForm->ActionFiltrar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith(
        QStringLiteral("Problema com o filtro informado, favor corrigir e tentar novamente.")));
    // After a rejected filter the panel stays open and Filtrar stays enabled, so the user can
    // correct it and try again; the query has not been opened.
    EXPECT_FALSE(LpForm->FiltroRecolhido());
    EXPECT_TRUE(LpForm->ActionFiltrar->isEnabled());
    EXPECT_FALSE(qobject_cast<TdmExemplo *>(T_DMBase::ModulosAbertos().constFirst())->QPesquisa->Active());
    // Without validation (a filtered module opened by code) the same filter runs.
    LpForm->SetDeveValidarFiltro(false);
    LpForm->ActionFiltrar->trigger();
    EXPECT_TRUE(LpForm->FiltroRecolhido());
}

// "Importar exemplos" of the example module opens the import wizard on its procedure, on the
// module's session; closing it reads the list again.
TEST(FormPesquisa, ExemplosImportaPorPlanilha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TExemploAberto T;
    auto *LpForm = qobject_cast<TFExemplo_Pesquisa *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    // The trigger below would work even for an action that is in no menu, so its presence there is
    // checked separately.
    ASSERT_TRUE(LpForm->MenuAcoes()->actions().contains(LpForm->acImportar));
    LpForm->acImportar->trigger();
    T_FormImporta *LpImporta = nullptr;
    // The action hands back no pointer to the wizard, so it is found among the top-level windows;
    // hidden ones are passed over.
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpCandidata = qobject_cast<T_FormImporta *>(LpJanela); LpCandidata && LpCandidata->isVisible())
            LpImporta = LpCandidata;
    ASSERT_NE(LpImporta, nullptr);
    EXPECT_EQ(LpImporta->gridConfig->model()->rowCount(), 4);
    EXPECT_EQ(LpImporta->gridConfig->model()->index(0, 0).data().toString(), QStringLiteral("PSNOME"));
    QPointer<T_FormImporta> LpVivo = LpImporta;
    LpImporta->close();
    // Keeps processing events until the wizard is gone or the time limit is reached, since its
    // deletion comes after close() returns.
    QTRY_VERIFY(LpVivo.isNull());    // freed on close
    // No filter was run in this test, so an open query shows that the list was read when the
    // wizard closed.
    EXPECT_TRUE(qobject_cast<TdmExemplo *>(T_DMBase::ModulosAbertos().constFirst())->QPesquisa->Active());
}
