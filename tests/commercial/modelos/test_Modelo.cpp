// "Modelos de Planilha" driven offscreen as admin: a new model's problems in red until its
// scope is set, the copy asked first ("Não" changes nothing), and the calculation template
// loaded from a file or the maker's storage, saved with the model and to a file, refusals
// leaving it as it was.
#include "RegistroTeste.h"

#include "pacModelo.h"
#include "pacModelo_Cadastro.h"
#include "pacModelo_CadastroCelula.h"
#include "pacModelo_Detalhes.h"
#include "kvEditorFormula.h"
#include "pacModelo_Pesquisa.h"

#include "GXR_AWSS3.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "ServidoresLocais.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QAbstractItemView>
#include <QCompleter>
#include <QSpinBox>
#include <QTest>

namespace {

// The path is fixed at compile time by joining string literals. The same file is loaded, uploaded
// and used as the reference for the byte comparisons, so replacing it with another valid template
// needs no change in the tests.
const char *const CsModeloPadrao = GXR_SOURCE_DIR "/db/prop/modelos/PAC_Quadro.xlsx";

// A file that can't be opened gives the same empty array as an empty file, so a caller that needs
// the content has to check for emptiness itself, as the template test does with its fixture.
QByteArray Le(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray();
}

class TModelos : public TRegistroTeste<TdmPROP_Modelo, TFPROP_Modelo> {
protected:
    // The main object is created before the list is opened. The tests reach the screen through
    // Modulo and Lista, so nothing in them may run ahead of this step.
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("admin"), false);
        AbreLista(QStringLiteral("admin"), "TdmPROP_Modelo", 420, QSize(1200, 640));
    }
    // Reads from the record the search dataset currently stands on, so a test calls Foca first to
    // choose the model. The field name is taken as Latin-1, which suits the plain ASCII column
    // names used here.
    QString Campo(const char *psCampo) const { return Modulo->QPesquisa->FieldByName(QLatin1String(psCampo)).AsString(); }
    // The colour the list draws the focused model's problems in.
    QColor CorDaLinha() const
    {
        // RecNo counts from 1 and the grid's rows from 0, so record 1 is row 0. When the grid
        // gives no foreground colour the conversion yields an invalid QColor, which the tests read
        // as "no problem shown".
        const int LiColuna = Lista->Grade()->Coluna(QStringLiteral("PROBLEMAS"));
        const QModelIndex LIndice = Lista->Grade()->Modelo()->IndiceDaLinha(Modulo->QPesquisa->RecNo() - 1, LiColuna);
        return Lista->Grade()->Modelo()->data(LIndice, Qt::ForegroundRole).value<QColor>();
    }
    // A model without a template gives '-', which no MD5 text can equal, so a missing template
    // can't pass for a stored one. The code is joined to the SQL as it stands and must be a plain
    // number.
    QString Md5Guardado(const QString &psModelo) const
    {
        return Banco("SELECT coalesce(md5(modeloquadro), '-') FROM gxr.prop_modelo WHERE codmodelo = " + psModelo).trimmed();
    }
    // The digest is turned into lowercase hex, the form PostgreSQL's md5() returns, so both sides
    // compare as plain strings.
    static QString Md5(const QByteArray &psDados)
    {
        return QString::fromLatin1(QCryptographicHash::hash(psDados, QCryptographicHash::Md5).toHex());
    }
};

// Follows one model from the entry form to the list, then completes its scope directly in the
// database, one step at a time, checking the text and the colour of its problems after each.
TEST_F(TModelos, NovoModeloMostraOsProblemasEmVermelhoAteTerServicoLinhaERegiao)
{
    // The first lambda works on the form that the second one opens. The checks on the form's
    // initial values come before the first edit, so they see the defaults of a new model.
    NaForma<TFPROP_CelulaGRP_Cadastro>(
        [&](TFPROP_CelulaGRP_Cadastro &F) {
            EXPECT_EQ(F.cbAtivo->Valor(), "1");
            EXPECT_EQ(F.cbPermiteQuadro->Valor(), "1");
            EXPECT_EQ(F.cbPermiteEquipto->Valor(), "1");
            EXPECT_EQ(F.edFormaTxLc->ValorString(), "90");
            EXPECT_EQ(F.edFormaTxLc->Texto(), "Taxa e Lucro Sobre Custo");
            EXPECT_FALSE(F.grpModeloQuadro->isEnabled());
            F.edDescrModelo->setText(QStringLiteral("LIMPEZA HOSPITALAR"));
            F.edTpFormula->SetEditValue(46);
            F.edFormaQuadro->SetEditValue(93);
            // A form still visible after this action means the save was refused; the last recorded
            // message is then printed as the reason.
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The new code is taken as the highest in the table, which holds as long as codes grow and
    // nothing else inserts a model in between. The assertion below stops the test if no new row
    // stands there.
    const QString LsNovo = Banco("SELECT max(codmodelo) FROM gxr.prop_modelo").trimmed();
    ASSERT_GT(LsNovo.toInt(), 100);
    Foca("CODMODELO", LsNovo.toInt());
    Modulo->AbreDetalhes();
    // Each problem ends in "; ", so two of them join without further punctuation and the trailing
    // space is part of the expected text.
    EXPECT_EQ(Campo("PROBLEMAS"), "Falta parametrizar os serviços autorizados; "
                                  "Falta parametrizar as linhas de equipamento a utilizar nas propostas; ");
    EXPECT_EQ(CorDaLinha(), QColor(Qt::red));
    EXPECT_TRUE(Lista->grpLinhas->isVisibleTo(Lista)) << "the model allows equipment";
    EXPECT_FALSE(Lista->grpRegioes->isVisibleTo(Lista)) << "no cell lists materials";
    TPessoaTeste::Foto(*Lista, "modelos-novo");

    // A service and an equipment line clear it; a cell with a product list wants a region.
    struct TPasso { QString sSQL; const char *sProblemas; };
    // The steps are cumulative and their order matters: the service removes the first problem, the
    // equipment line the second, the cell with materials brings a new one, and the region clears
    // it. Each text is what remains after its own step. The table is built here because its SQL
    // needs the new model's code.
    const TPasso LaPassos[] = {
        {"CALL pkgprop.modeloservicocad('I', 0, " + LsNovo + ", 1)",
         "Falta parametrizar as linhas de equipamento a utilizar nas propostas; "},
        {"CALL pkgprop.modeloequiptocad('I', " + LsNovo + ", 92, 51, 20)", ""},
        {"DO $d$ DECLARE c numeric := -1; r text; BEGIN"
         " CALL pkgprop.celulacad('I', c, NULL, " + LsNovo + ", 1, 'Materiais', 80, 12, 40, NULL, '<TOTALLISTA>', 1, NULL, 60, 0);"
         " CALL pkgprop.cadcelulamaterial('I', r, c, 93, 50, 20); END $d$",
         "Falta parametrizar a região de compra para definição dos preços dos materiais; "},
        {"CALL pkgprop.cadmodeloregiao('I', NULL, " + LsNovo + ", 2)", ""},
    };
    for (const TPasso &LPasso : LaPassos) {
        SCOPED_TRACE(LPasso.sSQL.toStdString());
        const auto LR = FpP->Banco.PsqlComo(QStringLiteral("admin"), LPasso.sSQL);
        // A failed step ends the test, since the later ones build on its rows and would report
        // misleading differences.
        ASSERT_EQ(LR.iCodigo, 0) << LR.sErro.toStdString();
        // The step changed the database outside the screen, so the list is read again, the model
        // focused again and its details reopened before anything is compared.
        Modulo->Atualizar(false);
        Foca("CODMODELO", LsNovo.toInt());
        Modulo->AbreDetalhes();
        EXPECT_EQ(Campo("PROBLEMAS"), QString::fromUtf8(LPasso.sProblemas));
        // The colour must be set exactly when a problem is expected: an empty text starts with
        // '\0', which makes the right side false and so demands an invalid colour.
        EXPECT_EQ(CorDaLinha().isValid(), *LPasso.sProblemas != '\0');
    }
    EXPECT_EQ(Modulo->QServicos->RecordCount(), 1);
    EXPECT_EQ(Modulo->QLinhas->FieldByName(QStringLiteral("V_NOMELINHA")).AsString(), "RÁDIOS E COMUNICAÇÃO");
    // This group was hidden for the same model at the start; the cell with a materials list added
    // by the third step is what makes it appear.
    EXPECT_TRUE(Lista->grpRegioes->isVisibleTo(Lista));
}

TEST_F(TModelos, DuplicarPerguntaAntesENaoNadaMuda)
{
    Foca("CODMODELO", 1);
    // Models and cells are counted in one string, "models/cells", so a copy that left only cells
    // behind would also be noticed.
    const QString LsAntes = Banco("SELECT count(*) || '/' || (SELECT count(*) FROM gxr.prop_celula) FROM gxr.prop_modelo");
    // The answer is set before the action because the question is asked while trigger() is still
    // running.
    Roteiro.Responde(mrNo);
    Lista->ActionDuplicar->trigger();
    // rfind with position 0 only tests whether the text starts with the question, so whatever
    // follows it in the message is not compared.
    EXPECT_EQ(Roteiro.Ultima().sTexto.toStdString().rfind("Confirma duplicação do modelo Vigilância 12x36?", 0), 0u)
        << Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Roteiro.Ultima().sTituloJanela, Modulo->TituloMensagem());
    EXPECT_EQ(Banco("SELECT count(*) || '/' || (SELECT count(*) FROM gxr.prop_celula) FROM gxr.prop_modelo"), LsAntes);

    Roteiro.Responde(mrYes);
    Lista->ActionDuplicar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 4) << "the list is read again";
    const QString LsCopia = Banco("SELECT max(codmodelo) FROM gxr.prop_modelo").trimmed();
    // The copy keeps the original's description and has a cell count of its own, so "Vigilância
    // 12x36/8" means the same name and eight cells under the new code.
    EXPECT_EQ(Banco("SELECT descrmodelo || '/' || (SELECT count(*) FROM gxr.prop_celula WHERE codmodelo = m.codmodelo)"
                    " FROM gxr.prop_modelo m WHERE codmodelo = " + LsCopia).trimmed(), "Vigilância 12x36/8");
    // The copy's cell tree, read when its tab is shown.
    Foca("CODMODELO", LsCopia.toInt());
    // Checked before the tab changes, to show that focusing a model doesn't open its cells. Tab 1
    // does, and the ASSERT below protects the reads that need an open dataset.
    EXPECT_FALSE(Modulo->QCelula->Active());
    Lista->pcDetalhes->setCurrentIndex(1);
    ASSERT_TRUE(Modulo->QCelula->Active());
    EXPECT_EQ(Modulo->QCelula->RecordCount(), 8);
    Modulo->QCelula->Last();
    EXPECT_EQ(Modulo->QCelula->FieldByName(QStringLiteral("V_ARVORE")).AsString(), "Preço mensal");
    TPessoaTeste::Foto(*Lista, "modelos-composicao");
}

TEST_F(TModelos, ModeloDeCalculoCarregadoGuardadoESalvoSemMudarOsBytes)
{
    const QByteArray LsFixture = Le(QString::fromUtf8(CsModeloPadrao));
    ASSERT_FALSE(LsFixture.isEmpty());
    QTemporaryDir LPasta;
    const QString LsTexto = LPasta.filePath(QStringLiteral("nota.xlsx"));
    {
        // The name ends in .xlsx but the content is plain text, so a refusal has to come from the
        // content. The inner block destroys the QFile, which closes it and puts the bytes on disk
        // before the form reads them.
        QFile LArquivo(LsTexto);
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write("isto não é uma planilha\n");
    }
    // Model 1 computes staffing by the program: its template group is disabled, a stored one kept.
    Banco("UPDATE gxr.prop_modelo SET modeloquadro = '\\x0102'::bytea WHERE codmodelo = 1");
    Modulo->Atualizar(false);
    Foca("CODMODELO", 1);
    NaForma<TFPROP_CelulaGRP_Cadastro>(
        [&](TFPROP_CelulaGRP_Cadastro &F) {
            EXPECT_FALSE(F.grpModeloQuadro->isEnabled());
            // Only the explanation is edited, so the save goes through with the template group
            // disabled. The two stored bytes must survive it, which the MD5 after the form
            // confirms.
            F.edExplicacao->setPlainText(QStringLiteral("Postos 12x36 com supervisão"));
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Md5Guardado("1"), Md5("\x01\x02"));

    // Model 94: a text file is refused, the fixture loaded and saved reads back byte-identical.
    const QString LsAntes = Md5Guardado("94");
    Foca("CODMODELO", 94);
    NaForma<TFPROP_CelulaGRP_Cadastro>(
        [&](TFPROP_CelulaGRP_Cadastro &F) {
            EXPECT_TRUE(F.grpModeloQuadro->isEnabled());
            // This also requires model 94 to start with a template: with none, the stored value
            // would be '-' while the form's side would be the MD5 of an empty array, and the two
            // would differ.
            EXPECT_EQ(Md5(F.Modelo()), LsAntes) << "loaded from the model when the form is prepared";
            EXPECT_FALSE(F.CarregaArquivo(LsTexto));
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("O arquivo não é uma planilha Excel XLSX.")) << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_EQ(Md5(F.Modelo()), LsAntes);
            // An ASSERT, because saving after a failed load would store the earlier template and
            // the comparison with the fixture would then blame the wrong step.
            ASSERT_TRUE(F.CarregaArquivo(QString::fromUtf8(CsModeloPadrao)));
            TPessoaTeste::Foto(F, "modelo-memoria-calculo");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Md5Guardado("94"), Md5(LsFixture));
    // "Salvar Modelo" writes the same bytes.
    Foca("CODMODELO", 94);
    // The form is opened through the consult action this time, so writing the template to a file
    // has to work without editing the model. The output goes to the temporary folder, which is
    // removed with its content when the test ends.
    NaForma<TFPROP_CelulaGRP_Cadastro>(
        [&](TFPROP_CelulaGRP_Cadastro &F) {
            const QString LsSaida = LPasta.filePath(QStringLiteral("saida.xlsx"));
            ASSERT_TRUE(F.SalvaModelo(LsSaida));
            EXPECT_EQ(Le(LsSaida), LsFixture);
        },
        [&] { Lista->ActionConsultar->trigger(); });
}

TEST_F(TModelos, PadraoBuscadoNoArmazenamentoDoFabricante)
{
    // Kept as a local of the whole test because the uploads and the form's searches below all
    // depend on this storage being up.
    TArmazenamentoFabricante LArmazenamento;
    ASSERT_TRUE(LArmazenamento.Ok());
    const QString LsBucket = TdmGXR_AWSS3::BucketFabricante();
    // The template is cleared first so that the emptiness check after the two failed searches
    // shows they left nothing behind. The list is then read again, as the row was changed behind
    // its back.
    Banco("UPDATE gxr.prop_modelo SET modeloquadro = NULL WHERE codmodelo = 94");
    Modulo->Atualizar(false);
    QTemporaryDir LPasta;
    // The text file carries the same name as the real template, so its upload takes the place the
    // search looks in and the later upload of the real file replaces it.
    const QString LsTexto = LPasta.filePath(QStringLiteral("PAC_Quadro.xlsx"));
    {
        QFile LArquivo(LsTexto);
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write("isto não é uma planilha\n");
    }
    Foca("CODMODELO", 94);
    NaForma<TFPROP_CelulaGRP_Cadastro>(
        [&](TFPROP_CelulaGRP_Cadastro &F) {
            // Nothing published yet, then a text in its place: the template stays empty.
            EXPECT_FALSE(F.BuscaPadrao());
            ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(LsBucket, QStringLiteral("modelos"), LsTexto), QStringLiteral("OK"));
            EXPECT_FALSE(F.BuscaPadrao());
            EXPECT_TRUE(F.Modelo().isEmpty());
            ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(LsBucket, QStringLiteral("modelos"), QString::fromUtf8(CsModeloPadrao)),
                      QStringLiteral("OK"));
            ASSERT_TRUE(F.BuscaPadrao());
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Md5Guardado("94"), Md5(Le(QString::fromUtf8(CsModeloPadrao))));
}

}  // namespace

namespace {

// The codes a picker offers.
QList<int> Oferece(TkvComboBoxLookupComum &poLookup)
{
    // The picker is opened before its dataset is read, so the codes returned are those offered at
    // that moment, in the order of the dataset.
    poLookup.Abrir(kvfaAbrir);
    QList<int> LaCodigos;
    TkvOracleDataSet &LLista = *poLookup.DataSetPesquisa();
    for (int i = 0; i < LLista.RecordCount(); ++i)
        LaCodigos << LLista.ValorCelula(i, LLista.FieldByName(QStringLiteral("CODIGO")).Index()).toInt();
    return LaCodigos;
}

TEST_F(TModelos, EscopoPelosSubFormulariosOfereceSoOQueFalta)
{
    Foca("CODMODELO", 1);
    Modulo->AbreDetalhes();
    NaForma<TFPROP_Modelo_CadastroServico>(
        [&](TFPROP_Modelo_CadastroServico &F) {
            // Model 1 already has service 1, so the picker must leave it out and still offer 2,
            // which is then added. The equipment lines below follow the same rule with 92 already
            // present.
            const QList<int> LaServicos = Oferece(*F.edServico);
            EXPECT_FALSE(LaServicos.contains(1)) << "already listed";
            EXPECT_TRUE(LaServicos.contains(2));
            F.edServico->SetEditValue(2);
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Modulo->ServicoAcao(tacIncluir); });
    NaForma<TFPROP_Modelo_CadastroLinha>(
        [&](TFPROP_Modelo_CadastroLinha &F) {
            const QList<int> LaLinhas = Oferece(*F.edLinha);
            EXPECT_FALSE(LaLinhas.contains(92));
            EXPECT_TRUE(LaLinhas.contains(91) && LaLinhas.contains(93));
            F.edLinha->SetEditValue(93);
            F.edTpUso->SetEditValue(50);
            F.edPreco->SetEditValue(21);
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Modulo->LinhaAcao(tacIncluir); });
    NaForma<TFPROP_Modelo_CadastroIndicadores>(
        [&](TFPROP_Modelo_CadastroIndicadores &F) {
            EXPECT_EQ(Oferece(*F.edCelula).size(), 8) << "the model's cells";
            F.edCelula->SetEditValue(7);
            F.edTitulo->setText(QStringLiteral("Tributos"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Modulo->IndicadorAcao(tacIncluir); });
    // Three lists are joined by '|' in one query, each with its own ORDER BY so the text doesn't
    // depend on row order. An empty list would make string_agg, and with it the whole result,
    // NULL. In "92/51/20,93/50/21" the second item is the line, use and price just chosen in the
    // form.
    EXPECT_EQ(Banco("SELECT (SELECT string_agg(codservico::text, ',' ORDER BY codservico) FROM gxr.prop_modeloservico WHERE codmodelo = 1)"
                    " || '|' || (SELECT string_agg(codlinha || '/' || constpuso || '/' || conspreco, ',' ORDER BY codlinha)"
                    "            FROM gxr.prop_modeloequipto WHERE codmodelo = 1)"
                    " || '|' || (SELECT string_agg(titulo || '@' || idcelula, ',' ORDER BY titulo) FROM gxr.prop_modeloindic"
                    "            WHERE idmodelo = 1)").trimmed().toStdString(),
              "1,2|92/51/20,93/50/21|Preço mensal@8,Tributos@7");

    // The region removed, the materials of cell 4 want one again.
    Foca("CODMODELO", 1);
    Modulo->AbreDetalhes();
    // The confirmation is answered in advance, since the deletion asks for it while the form's
    // action is running.
    Roteiro.Responde(mrYes);
    NaForma<TFPROP_Modelo_CadastroRegiao>([&](TFPROP_Modelo_CadastroRegiao &F) { F.ActionExcluir->trigger(); },
                                          [&] { Modulo->RegiaoAcao(tacExcluir); });
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_modeloregiao WHERE codmodelo = 1").trimmed(), "0");
    // Unlike the steps done by SQL, there is no Atualizar here: the problem has to appear in the
    // list as a result of the region's own action.
    Foca("CODMODELO", 1);
    EXPECT_EQ(Campo("PROBLEMAS"), "Falta parametrizar a região de compra para definição dos preços dos materiais; ");
}

// Cell 4 "Materiais" of model 1: its formula is "<TOTALLISTA>" over line 91 and the demo products' lines.
TEST_F(TModelos, EditorDeCelulaCompletaRealcaEValidaNoBanco)
{
    Foca("CODMODELO", 1);
    Lista->pcDetalhes->setCurrentIndex(1);
    ASSERT_TRUE(Modulo->QCelula->Active());
    bool LbAchou = false;
    // The loop moves on only from its else branch. When cell 4 is found the flag ends it without
    // calling Next, so the dataset stays on that cell, which is the one the edit action opens
    // later.
    for (Modulo->QCelula->First(); !LbAchou && !Modulo->QCelula->Eof();)
        if (Modulo->QCelula->FieldByName(QStringLiteral("CODCELULA")).AsInteger() == 4)
            LbAchou = true;
        else
            Modulo->QCelula->Next();
    ASSERT_TRUE(LbAchou);
    const QString LsFormulaAntes = Banco("SELECT formula FROM gxr.prop_celula WHERE codcelula = 4").trimmed();
    const QString LsLinhasAntes = Banco("SELECT count(*) FROM gxr.prop_celulamaterial WHERE codcelula = 4").trimmed();
    NaForma<TFPROP_Modelo_CadastroCelula>(
        [&](TFPROP_Modelo_CadastroCelula &F) {
            EXPECT_TRUE(F.grpLinhas->isVisibleTo(&F));
            EXPECT_EQ(QString::number(Modulo->QLinhaCel->RecordCount()),
                      Banco("SELECT count(*) FROM gxr.prop_celulamaterial WHERE codcelula = 4").trimmed());
            EXPECT_GE(Modulo->QLinhaCel->RecordCount(), 1);
            EXPECT_TRUE(F.edDeduzINSS->isVisibleTo(&F)) << "the model allows staffing rows";
            // The model has eight cells and the one being edited is left out, which gives seven
            // possible parents.
            const QList<int> LaPais = Oferece(*F.edCelulaPai);
            EXPECT_EQ(LaPais.size(), 7);
            EXPECT_FALSE(LaPais.contains(4)) << "never its own parent";

            // Ctrl+Space: global, then the agreement's, then the model's words.
            F.edFormula->setFocus();
            // The cursor goes to the end so that the accepted word is added after the existing
            // formula, giving "<TOTALLISTA><PISO>".
            F.edFormula->moveCursor(QTextCursor::End);
            QTest::keyClick(F.edFormula, Qt::Key_Space, Qt::ControlModifier);
            QAbstractItemView *LpLista = F.edFormula->Completar()->popup();
            // The popup must be open before its model is read. Column 0 holds the word, column 1
            // its group and column 2 the description.
            ASSERT_TRUE(LpLista->isVisible());
            const QAbstractItemModel &LTermos = *LpLista->model();
            QStringList LslGrupos, LslTextos;
            for (int i = 0; i < LTermos.rowCount(); ++i) {
                LslTextos << LTermos.index(i, 0).data().toString();
                LslGrupos << LTermos.index(i, 1).data().toString();
            }
            const qsizetype LiSindicato = LslGrupos.indexOf(QStringLiteral("Sindicato"));
            const qsizetype LiModelo = LslGrupos.indexOf(QStringLiteral("Modelo"));
            // Being above 0 also rules out the -1 of a group not found, which would make the
            // indexes used below invalid.
            ASSERT_GT(LiSindicato, 0) << "globals first";
            EXPECT_GT(LiModelo, LslGrupos.lastIndexOf(QStringLiteral("Sindicato")));
            EXPECT_EQ(LslTextos.mid(LiSindicato, 3), QStringList({"<CESTABASICA>", "<PISO>", "<VALEREFEICAO>"}));
            EXPECT_EQ(LslTextos[LiModelo], "{BENEFICIOS}");
            EXPECT_EQ(LTermos.index(int(LiModelo), 2).data().toString(), "Vale-refeição {BENEFICIOS}");
            TPessoaTeste::Foto(F, "modelo-celula-completar");
            TPessoaTeste::Foto(*LpLista, "modelo-celula-lista");
            // The agreement's words start at LiSindicato with <CESTABASICA>, so the next row is
            // <PISO>.
            const QModelIndex LPiso = LTermos.index(int(LiSindicato) + 1, 0);
            emit LpLista->clicked(LPiso);    // the chosen line, as a click on it reaches the completer
            EXPECT_EQ(F.edFormula->toPlainText().toStdString(), "<TOTALLISTA><PISO>");
            // The highlighter is asked for the bare name, without its brackets and in another
            // letter case, so both must be irrelevant to the match.
            EXPECT_TRUE(F.edFormula->Realce()->Realca(QStringLiteral("piso")));
            EXPECT_TRUE(F.edFormula->Realce()->Realca(QStringLiteral("Beneficios")));

            // Without "<TOTALLISTA>" the lines hide; a formula the database refuses is shown, not stored.
            F.edFormula->setPlainText(QStringLiteral("{NAOEXISTE} + 1"));
            EXPECT_FALSE(F.grpLinhas->isVisibleTo(&F));
            // The refused save has to leave the form open, because the same form is then given a
            // valid formula and saved. The stored formula is compared in between, before that
            // second save changes it.
            F.ActionGravar->trigger();
            ASSERT_TRUE(F.isVisible());
            EXPECT_EQ(Roteiro.Ultima().sTituloJanela, F.windowTitle());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.startsWith("Erro na indicação da fórmula")) << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("NAOEXISTE")) << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_EQ(Banco("SELECT formula FROM gxr.prop_celula WHERE codcelula = 4").trimmed(), LsFormulaAntes);
            F.edFormula->setPlainText(QStringLiteral("{BENEFICIOS} * 2"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Modulo->AcaoCelula(tacEditar); });
    // The new formula no longer uses "<TOTALLISTA>", yet the count of material lines must equal
    // the one taken before the edit: hiding them in the form doesn't delete them.
    EXPECT_EQ(Banco("SELECT formula || '|' || (SELECT count(*) FROM gxr.prop_celulamaterial WHERE codcelula = 4)"
                    " FROM gxr.prop_celula WHERE codcelula = 4").trimmed(),
              "{BENEFICIOS} * 2|" + LsLinhasAntes) << "the lines stay stored";
}

TEST_F(TModelos, NovaCelulaComPadroesEPaiAbaixoDelaRecusado)
{
    Foca("CODMODELO", 1);
    Lista->pcDetalhes->setCurrentIndex(1);
    NaForma<TFPROP_Modelo_CadastroCelula>(
        [&](TFPROP_Modelo_CadastroCelula &F) {
            // These defaults are read before any field is filled. Calculation form 12 and
            // deduction 80 are left untouched and must reach the database as they are, as the
            // query after the save shows.
            EXPECT_EQ(F.edFormaCalculo->ValorString(), "12");
            EXPECT_EQ(F.edDeduzINSS->ValorString(), "80");
            EXPECT_EQ(F.edDestaque->ValorString(), "40");
            EXPECT_EQ(F.edFormaReajuste->ValorString(), "60");
            EXPECT_EQ(F.cbImprimir->Valor(), "1");
            EXPECT_EQ(F.cbMostraInvertido->Valor(), "0");
            EXPECT_FALSE(F.grpLinhas->isVisibleTo(&F));
            F.edNomeCelula->setText(QStringLiteral("Supervisão"));
            F.edCelulaPai->SetEditValue(1);
            F.edOrdem->setValue(9);
            F.edFormula->setPlainText(QStringLiteral("{MAOOBRA} * 0.05"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Modulo->AcaoCelula(tacIncluir); });
    EXPECT_EQ(Banco("SELECT codcelulapai || '|' || consformula || '|' || consdeduzinss || '|' || formula FROM gxr.prop_celula"
                    " WHERE nomecelula = 'Supervisão'").trimmed(),
              "1|12|80|{MAOOBRA} * 0.05");
    // Eight cells plus the new one, counted in the open dataset without a call to Atualizar, so
    // the save itself must bring the tree up to date.
    EXPECT_EQ(Modulo->QCelula->RecordCount(), 9) << "the tree read again";
}

}  // namespace
