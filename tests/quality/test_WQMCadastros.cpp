// The scorecard's registers of WQM driven offscreen as a quality analyst uses them: managers
// with a photo, processes with active managers, perspectives with a colour, and indicators
// with their cached scopes and users, meters, orientation and duplicate. Screenshots of the
// manager and indicator forms are left for a look by eye.
#include "PrincipalTeste.h"

#include "WQMControles.h"
#include "WQMGestor.h"
#include "WQMIndicador.h"
#include "WQMIndicadorCadastro.h"
#include "WQMModulos.h"
#include "WQMOrientacao.h"
#include "WQMPerspectiva.h"
#include "WQMProcesso.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvRoteiroMensagens.h"
#include "kvRotuloItem.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Pending events are handled before the grab so that layout and painting are up to date in the
// picture. An earlier picture of the same name is overwritten, and the result of the save is not
// checked, so a missing screenshot does not change the outcome of a test.
void Captura(QWidget &poJanela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Runs pAcao; when a visible edit form of class F shows, pNoForm drives it. A form still open
// afterwards is cancelled.
template <typename F>
void NoForm(const std::function<void()> &pAcao, const std::function<void(F &)> &pNoForm)
{
    // pAcao is expected to run its own event loop while the form is open, so the form can only be
    // driven from inside that loop. The timer is therefore started before pAcao and looks every 10
    // ms for a visible top-level window of class F; windows of other classes, such as an indicator
    // form under its scope form, are passed over.
    bool LbViu = false;
    QTimer LEspera;
    LEspera.setInterval(10);
    QObject::connect(&LEspera, &QTimer::timeout, [&] {
        for (QWidget *LpJanela : QApplication::topLevelWidgets()) {
            auto *LpForm = qobject_cast<F *>(LpJanela);
            if (!LpForm || !LpForm->isVisible())
                continue;
            // The timer stops before the form is driven because pNoForm may itself run the event
            // loop, through a nested NoForm or Captura. A further tick would find the same form
            // still visible and drive it a second time.
            LEspera.stop();
            LbViu = true;
            // Saving or cancelling can destroy the form, so each later step asks the QPointer
            // first, which turns null when the object goes.
            const QPointer<F> LpGuarda(LpForm);
            pNoForm(*LpForm);
            if (LpGuarda && LpGuarda->isVisible())
                LpGuarda->ActionCancelar->trigger();
            if (LpGuarda && LpGuarda->isVisible())
                LpGuarda->ActionRetornar->trigger();
            // One form is driven per call. Leaving here also avoids walking on through a list of
            // windows taken before the form was driven, in which some may have been destroyed
            // since.
            return;
        }
    });
    LEspera.start();
    pAcao();
    LEspera.stop();
    // The expectations sit inside pNoForm, so without this check a form that never opened would
    // let them all be skipped unnoticed.
    EXPECT_TRUE(LbViu) << "o formulário " << F::staticMetaObject.className() << " não apareceu";
}

void Grava(T_FormCadastro &poForm)
{
    // The button is checked first because a click on a hidden or disabled button would not save. A
    // failed ASSERT leaves this function only; the caller goes on, and NoForm then cancels the
    // form if it is still open.
    ASSERT_TRUE(poForm.cxButtonGravar->isVisible() && poForm.cxButtonGravar->isEnabled());
    QTest::mouseClick(poForm.cxButtonGravar, Qt::LeftButton);
}

// The picture is encoded once and the same bytes serve as input and as expected value, so the loss
// in JPEG does not disturb the exact comparisons. Its dark blue shapes on a pale ground are what
// the test later looks for in the grid cell.
QByteArray JpegDeTeste()
{
    QImage LImagem(120, 150, QImage::Format_RGB32);
    LImagem.fill(QColor(0xdd, 0xe6, 0xf0));
    QPainter LPintor(&LImagem);
    LPintor.setBrush(QColor(0x1f, 0x4e, 0x79));
    LPintor.drawEllipse(30, 20, 60, 60);
    LPintor.drawRoundedRect(15, 90, 90, 70, 20, 20);
    LPintor.end();
    QByteArray LDados;
    QBuffer LBuffer(&LDados);
    LBuffer.open(QIODevice::WriteOnly);
    LImagem.save(&LBuffer, "JPG", 85);
    return LDados;
}

// A WQM module of the class named, open on its list for the company 1, as the administrator.
struct TWQMAberto {
    // The Brazilian locale comes first, since expected texts such as "5,00" depend on it. The
    // global dmPrincipal and the company are set before the module is opened. If the module cannot
    // be opened, pForm stays null, which is why each test asserts on pForm before going on.
    explicit TWQMAberto(const char *psClasse)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        WQMModulosBSC();
        dmPrincipal = P.dm.get();
        P.dm->SetEmpresaSelecionada(1);
        pModulo = qobject_cast<T_dmGeral *>(T_DMBase::ExecuteDock(QLatin1String(psClasse), 0, QString(), QString(), false, false));
        if (!pModulo)
            return;
        pModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(pModulo->FormPesq());
        if (pForm)
            pForm->ActionFiltrar->trigger();
    }
    // This body runs before the members are destroyed, so the modules are deleted while P and its
    // data module still exist. dmPrincipal is then cleared so that it does not point at the data
    // module P is about to release.
    ~TWQMAberto()
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    // Makes the row whose psCampo is pvValor the current one.
    void Foca(const QString &psCampo, const QVariant &pvValor)
    {
        // Record numbers start at 1, and values are compared as text, so the number 2 matches a
        // field reading "2". The first match wins. When nothing matches, a failure is recorded but
        // the test continues with the last row current.
        TkvOracleDataSet *LpDados = pModulo->QPesquisa;
        for (int LiLinha = 1; LiLinha <= LpDados->RecordCount(); ++LiLinha) {
            LpDados->SetRecNo(LiLinha);
            if (LpDados->FieldByName(psCampo).AsString() == pvValor.toString())
                return;
        }
        ADD_FAILURE() << "linha não encontrada: " << pvValor.toString().toStdString();
    }
    QString Psql(const QString &psSQL) const { return P.Psql(psSQL); }

    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
    T_dmGeral *pModulo = nullptr;
    T_FormPesquisa *pForm = nullptr;
};

}  // namespace

TEST(WQMCadastros, OrientacaoDaMeta)
{
    struct TCaso {
        int iOrientacao;
        bool bPiso, bTeto;
        const char *sPiso, *sTeto;
    };
    // Codes 30, 31 and 32 give floor only, ceiling only and both. A single goal is captioned just
    // "Meta", while two need "Piso" and "Teto" to tell them apart. 0 and 33 lie outside the range
    // and must give neither side and empty captions.
    for (const TCaso &LCaso : {TCaso{30, true, false, "Meta", ""}, TCaso{31, false, true, "", "Meta"},
                               TCaso{32, true, true, "Piso da Meta", "Teto da Meta"}, TCaso{0, false, false, "", ""},
                               TCaso{33, false, false, "", ""}}) {
        const TWQMOrientacao LOrientacao = OrientacaoMeta(LCaso.iOrientacao);
        EXPECT_EQ(LOrientacao.bPiso, LCaso.bPiso) << LCaso.iOrientacao;
        EXPECT_EQ(LOrientacao.bTeto, LCaso.bTeto) << LCaso.iOrientacao;
        EXPECT_EQ(LOrientacao.sPiso, QString::fromUtf8(LCaso.sPiso)) << LCaso.iOrientacao;
        EXPECT_EQ(LOrientacao.sTeto, QString::fromUtf8(LCaso.sTeto)) << LCaso.iOrientacao;
    }
    // Red lives in the low byte of the stored number.
    EXPECT_EQ(TWQMEditorCor::NumeroDaCor(QColor(255, 128, 0)), 33023);
    // This is the way back from number to colour: 16711680 is 255 * 65536, so only the third byte,
    // blue, is set. In the line above, 255 + 128 * 256 + 0 * 65536 gives 33023.
    EXPECT_EQ(TWQMEditorCor::CorDoNumero(16711680), QColor(0, 0, 255));
}

TEST(WQMCadastros, GestorComFotoProcessoComGestoresAtivosEPerspectivaComCor)
{
    if (!TServidorTeste::Disponivel())
        return;
    const QByteArray LFoto = JpegDeTeste();
    {
        // Each register has its own block, so the destructor closes its modules and clears
        // dmPrincipal before the next block opens another one.
        TWQMAberto T("TdmWQM_gestor");
        ASSERT_NE(T.pForm, nullptr);
        EXPECT_EQ(T.pModulo->NomeObjeto(), QStringLiteral("Gestores"));
        EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 4);
        NoForm<TFWQM_gestor_cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFWQM_gestor_cadastro &F) {
            F.edNomeGestor->setText(QStringLiteral("Renata Figueiredo"));
            F.edCargo->setText(QStringLiteral("Analista da Qualidade"));
            ASSERT_TRUE(F.edFoto->DefineImagem(LFoto));
            // A refused image must leave the earlier one in place: the database check below still
            // expects the bytes of LFoto.
            EXPECT_FALSE(F.edFoto->DefineImagem("não é uma imagem"));
            Captura(F, "wqm_gestor_com_foto");
            Grava(F);
        });
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        const QString LsCodigo = T.Psql("SELECT codgestor FROM gxr.wqm_bsc_gestor WHERE nomegestor = 'Renata Figueiredo'");
        // New keys are expected from 1000 up. An empty answer converts to 0 and stops the test
        // here too, before the code is joined into the SQL that follows.
        ASSERT_GE(LsCodigo.toInt(), 1000);
        // Hexadecimal text allows a byte-for-byte comparison of the binary column through a text
        // result; both sides write it in lower case.
        EXPECT_EQ(T.Psql("SELECT encode(foto, 'hex') FROM gxr.wqm_bsc_gestor WHERE codgestor = " + LsCodigo),
                  QString::fromLatin1(LFoto.toHex()));
        // The list shows the new key and the photo flag, and the form reads the same bytes back.
        T.Foca(QStringLiteral("CODGESTOR"), LsCodigo);
        EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("V_TEMFOTO")).AsInteger(), 1);
        // The list's "Foto para relatórios" draws the photo itself in its cell.
        TkvGridDBTableView *LpGrade = T.pForm->Grade();
        const int LiFoto = LpGrade->Coluna(QStringLiteral("FOTO"));
        ASSERT_GE(LiFoto, 0);
        EXPECT_EQ(LpGrade->model()->headerData(LiFoto, Qt::Horizontal).toString().toLower(), QStringLiteral("foto para relatórios"));
        // The cell is taken from the current row, which Foca has just set. It is scrolled into
        // view before being measured, because only what lies inside the viewport can be grabbed,
        // and visualRect answers in the viewport's coordinates.
        const QModelIndex LCelula = LpGrade->currentIndex().siblingAtColumn(LiFoto);
        LpGrade->scrollTo(LCelula);
        QApplication::processEvents();
        const QRect LArea = LpGrade->visualRect(LCelula);
        EXPECT_GE(LArea.height(), 40) << "rows grow to show the photos";
        const QImage LPintada = LpGrade->viewport()->grab(LArea).toImage();
        int LiAzuis = 0;
        for (int y = 0; y < LPintada.height(); ++y)
            for (int x = 0; x < LPintada.width(); ++x) {
                const QColor LCor = LPintada.pixelColor(x, y);
                // The shapes were drawn in red 31, green 78, blue 121, which falls inside these
                // ranges; the ground, with red 221, does not. Ranges are used because JPEG and
                // scaling shift the colours a little. Each matching pixel adds 1.
                LiAzuis += LCor.red() < 70 && LCor.green() > 50 && LCor.green() < 110 && LCor.blue() > 90 && LCor.blue() < 160;
            }
        EXPECT_GT(LiAzuis, 50) << "the photo's dark blue shapes are in the cell";
        T.pForm->resize(1100, 520);
        Captura(*T.pForm, "wqm_gestores_fotos");
        // This form is opened only to read it back; NoForm closes it afterwards without saving.
        NoForm<TFWQM_gestor_cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFWQM_gestor_cadastro &F) {
            EXPECT_EQ(F.edCodGestor->text(), LsCodigo);
            EXPECT_EQ(F.edFoto->Conteudo(), LFoto);
        });
        // Deleting goes to the package alone (a manager of a process is refused there).
        T.Roteiro.Responde(mrYes);
        // The "yes" is queued before the click because the question comes up while the click is
        // still being handled, when the test has no turn to answer.
        NoForm<TFWQM_gestor_cadastro>([&] { T.pForm->ActionApagar->trigger(); },
                                      [&](TFWQM_gestor_cadastro &F) { QTest::mouseClick(F.cxButtonExcluir, Qt::LeftButton); });
        EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.wqm_bsc_gestor WHERE codgestor = " + LsCodigo), QStringLiteral("0"));
    }
    {
        TWQMAberto T("TdmWQM_processo");
        ASSERT_NE(T.pForm, nullptr);
        NoForm<TFWQM_processo_cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFWQM_processo_cadastro &F) {
            // Otávio (4) is inactive: only the three active managers are offered.
            TkvOracleDataSet *LpLista = F.edCodGestorResp->DataSetPesquisa();
            ASSERT_NE(LpLista, nullptr);
            EXPECT_EQ(LpLista->RecordCount(), 3);
            // An invalid QVariant means that the key is not in the list, so the inactive manager
            // is missing by code and not only by count.
            EXPECT_EQ(F.edCodGestorResp->BuscaChave(QStringLiteral("Codigo"), 4), QVariant());
            F.edNomeProcesso->setText(QStringLiteral("Atendimento ao cliente"));
            F.edCodGestorAdm->SetEditValue(1);
            F.edCodGestorResp->SetEditValue(2);
            EXPECT_EQ(F.edCodGestorResp->Texto(), QStringLiteral("MARCOS TEIXEIRA (GERENTE DE QUALIDADE)"));
            F.edCodGestorOper->SetEditValue(3);
            F.edConsTipoOPR->SetEditValue(51);
            Grava(F);
        });
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        // Joining the four columns with || checks them together: in SQL a single null makes the
        // whole text null, so a manager or type that was not stored fails the comparison.
        EXPECT_EQ(T.Psql("SELECT codgestoradm || '/' || codgestorresp || '/' || codgestoroper || '/' || constipoopr "
                         "FROM gxr.wqm_bsc_processo WHERE nomeprocesso = 'Atendimento ao cliente'"),
                  QStringLiteral("1/2/3/51"));
    }
    {
        TWQMAberto T("TdmWQM_perspectiva");
        ASSERT_NE(T.pForm, nullptr);
        NoForm<TFWQM_perspectiva_cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFWQM_perspectiva_cadastro &F) {
            F.edNomePerspectiva->setText(QStringLiteral("Sustentabilidade"));
            F.edCodigoCor->DefineCor(QColor(0x20, 0x90, 0x40));
            Grava(F);
        });
        // The stored number is 32 + 144 * 256 + 64 * 65536 = 4231200, with red in the lowest byte.
        // Reopening the form below checks the conversion back to a colour.
        EXPECT_EQ(T.Psql("SELECT codigocor FROM gxr.wqm_bsc_perspectiva WHERE nomeperspectiva = 'Sustentabilidade'"),
                  QString::number(0x20 + 0x90 * 256 + 0x40 * 65536));
        T.Foca(QStringLiteral("NOMEPERSPECTIVA"), QStringLiteral("Sustentabilidade"));
        NoForm<TFWQM_perspectiva_cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFWQM_perspectiva_cadastro &F) {
            EXPECT_EQ(F.edCodigoCor->Cor(), QColor(0x20, 0x90, 0x40));
        });
    }
}

namespace {
// The grid's column of a field: hidden or not, and its caption.
bool ColunaVisivel(TkvGridDBTableView *poGrade, const char *psCampo)
{
    // A field with no column in the grid counts as not visible, the same as a hidden column.
    const int LiColuna = poGrade->Coluna(QLatin1String(psCampo));
    return LiColuna >= 0 && !poGrade->isColumnHidden(LiColuna);
}
QString Titulo(TkvGridDBTableView *poGrade, const char *psCampo)
{
    return poGrade->model()->headerData(poGrade->Coluna(QLatin1String(psCampo)), Qt::Horizontal).toString();
}
// This counts the rows held by the grid's data set, so details added in a form but not yet written
// to the database are included.
int Linhas(TkvGridDBTableView *poGrade) { return poGrade->DataSet()->RecordCount(); }

// Cancelar, answering "Não" to "Deseja gravar os dados antes de sair?" when it is asked (an
// unanswered question keeps the form open).
void Cancela(TkvRoteiroMensagens &pRoteiro, T_FormCadastro &F)
{
    // The first trigger may close and destroy the form, hence the QPointer. The "no" is queued
    // only if the form stayed open, so that no unused reply is left waiting for a later, unrelated
    // question.
    const QPointer<T_FormCadastro> LpForm(&F);
    F.ActionCancelar->trigger();
    if (LpForm && LpForm->isVisible()) {
        pRoteiro.Responde(mrNo);
        LpForm->ActionCancelar->trigger();
    }
    EXPECT_TRUE(!LpForm || !LpForm->isVisible());
}

// Adds a scope through the scope form as the user does.
void IncluiAbrangencia(TFWQM_indicador_Cadastro &F, int piElemento, const QString &psAno, double pnPiso, double pnTeto)
{
    // The indicator form must already be open, with its kind and orientation set, because the
    // scope form's list of elements and its goal fields depend on them.
    NoForm<TFWQM_indicador_CadastroAbrangencia>([&] { F.grAbrangencia->AcaoIncluir->trigger(); },
                                                [&](TFWQM_indicador_CadastroAbrangencia &A) {
                                                    ASSERT_NE(A.edElemento, nullptr);
                                                    A.edElemento->SetEditValue(piElemento);
                                                    A.edAnoReferencia->setText(psAno);
                                                    // Which goal fields show depends on the indicator's
                                                    // orientation. A value passed for a hidden field is
                                                    // ignored, so callers can give 0 for a side that
                                                    // does not apply.
                                                    if (A.edMetaPiso->isVisibleTo(&A))
                                                        A.edMetaPiso->setValue(pnPiso);
                                                    if (A.edMetaTeto->isVisibleTo(&A))
                                                        A.edMetaTeto->setValue(pnTeto);
                                                    Grava(A);
                                                });
}

// A new indicator of kind 22 (regions) with floor and ceiling, typed in the form.
void PreencheNovo(TFWQM_indicador_Cadastro &F, const QString &psNome)
{
    F.edNomeIndicador->setText(psNome);
    F.edCodPerspectiva->SetEditValue(1);
    F.edCodProcesso->SetEditValue(1);
    F.edConsAbrangencia->SetEditValue(22);
    F.edConsOrientacao->SetEditValue(32);
    F.edConsMedicao->SetEditValue(40);
    F.edConsFormaMedida->SetEditValue(11);
    F.edFormula->setPlainText(QStringLiteral("M1 / M2 * 100"));
}
}  // namespace

TEST(WQMCadastros, IndicadorComAbrangenciasUsuariosMedidoresEDuplicacao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TWQMAberto T("TdmWQM_indicador");
    ASSERT_NE(T.pForm, nullptr);
    // Company 3 is added as a branch of company 1 (boolmatriz 0) so that the head-office lookup
    // has something to leave out. The person comes first and may already exist; RETURNING confirms
    // that the company row went in.
    ASSERT_EQ(T.Psql("INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido) "
                     "VALUES (3, 'Kova Serviços - Filial Santos', 'KOVA SANTOS') ON CONFLICT (codpessoa) DO UPDATE "
                     "SET nome = excluded.nome, apelido = excluded.apelido; "
                     "INSERT INTO gxr.glb_empresa (codempresa, codmatriz, conssituacao, boolmatriz) "
                     "VALUES (3, 1, 51, 0) RETURNING codempresa"),
              QStringLiteral("3"));
    EXPECT_EQ(T.pModulo->NomeObjeto(), QStringLiteral("Indicadores"));
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 7);
    const QString LsAbrangencias = QStringLiteral("SELECT count(*) FROM gxr.wqm_bsc_indicadorabrang");

    // Orientation 31: only the ceiling, captioned "Meta", in the grid and the scope form; the
    // company lookup of kind 20 offers head offices only. Switching changes the columns at once.
    T.Foca(QStringLiteral("CODINDICADOR"), 2);
    NoForm<TFWQM_indicador_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFWQM_indicador_Cadastro &F) {
        EXPECT_EQ(Linhas(F.grAbrangencia), 4);
        EXPECT_FALSE(ColunaVisivel(F.grAbrangencia, "METAPISO"));
        EXPECT_TRUE(ColunaVisivel(F.grAbrangencia, "METATETO"));
        EXPECT_EQ(Titulo(F.grAbrangencia, "METATETO"), QStringLiteral("Meta"));
        QStringList LslTextos;
        for (QLabel *LpRotulo : F.grAbrangencia->Navegador()->findChildren<QLabel *>())
            LslTextos << LpRotulo->text();
        EXPECT_TRUE(LslTextos.contains(QStringLiteral("1 de 4"))) << LslTextos.join('|').toStdString();
        NoForm<TFWQM_indicador_CadastroAbrangencia>([&] { F.grAbrangencia->AcaoIncluir->trigger(); },
                                                    [&](TFWQM_indicador_CadastroAbrangencia &A) {
                                                        EXPECT_FALSE(A.edMetaPiso->isVisibleTo(&A));
                                                        EXPECT_TRUE(A.edMetaTeto->isVisibleTo(&A));
                                                        // Everything but letters and the colon is removed
                                                        // before comparing, so a shortcut mark or spacing in
                                                        // the label does not matter: "&Meta:" would be read
                                                        // as "Meta:".
                                                        EXPECT_EQ(A.lbMetaTeto->text().remove(QRegularExpression("[^A-Za-z:]")),
                                                                  QStringLiteral("Meta:"));
                                                        ASSERT_NE(A.edElemento, nullptr);
                                                        EXPECT_EQ(A.edElemento->DataSetPesquisa()->RecordCount(), 2);
                                                        // Company 3, the branch inserted above, must be
                                                        // absent; the count of 2 alone would not say which
                                                        // companies are offered.
                                                        EXPECT_EQ(A.edElemento->BuscaChave(QStringLiteral("Codigo"), 3), QVariant());
                                                    });
        F.edConsOrientacao->SetEditValue(32);
        EXPECT_TRUE(ColunaVisivel(F.grAbrangencia, "METAPISO"));
        EXPECT_EQ(Titulo(F.grAbrangencia, "METAPISO"), QStringLiteral("Piso da Meta"));
        EXPECT_EQ(Titulo(F.grAbrangencia, "METATETO"), QStringLiteral("Teto da Meta"));
        F.edConsOrientacao->SetEditValue(30);
        EXPECT_TRUE(ColunaVisivel(F.grAbrangencia, "METAPISO"));
        EXPECT_FALSE(ColunaVisivel(F.grAbrangencia, "METATETO"));
        // The orientation has been changed, so leaving can raise the question about saving.
        // Cancela answers it with "no", and the query after the form confirms that 31 is still
        // stored.
        Cancela(T.Roteiro, F);
    });
    EXPECT_EQ(T.Psql("SELECT consorientacao FROM gxr.wqm_bsc_indicador WHERE codindicador = 2"), QStringLiteral("31"));

    // Two scopes added, then the indicator cancelled: nothing written. Kind 25 lists the boards.
    const QString LsAntes = T.Psql(LsAbrangencias);
    T.Foca(QStringLiteral("CODINDICADOR"), 4);
    NoForm<TFWQM_indicador_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFWQM_indicador_Cadastro &F) {
        const int LiAntes = Linhas(F.grAbrangencia);
        NoForm<TFWQM_indicador_CadastroAbrangencia>([&] { F.grAbrangencia->AcaoIncluir->trigger(); },
                                                    [&](TFWQM_indicador_CadastroAbrangencia &A) {
                                                        ASSERT_NE(A.edElemento, nullptr);
                                                        EXPECT_EQ(A.edElemento->DataSetPesquisa()->RecordCount(), 3);
                                                    });
        IncluiAbrangencia(F, 2, QStringLiteral("2030"), 4, 0);
        IncluiAbrangencia(F, 3, QStringLiteral("2030"), 5, 0);
        // The form shows two more rows while the table's count is unchanged: scopes stay in the
        // form's cache until the indicator itself is saved.
        EXPECT_EQ(Linhas(F.grAbrangencia), LiAntes + 2);
        EXPECT_EQ(T.Psql(LsAbrangencias), LsAntes);
        Cancela(T.Roteiro, F);
    });
    EXPECT_EQ(T.Psql(LsAbrangencias), LsAntes);

    // A new indicator saves with its scope and user under its new key; the regions come from
    // durn's view, chosen in the group "Gestor:".
    NoForm<TFWQM_indicador_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFWQM_indicador_Cadastro &F) {
        PreencheNovo(F, QStringLiteral("Satisfação dos clientes"));
        NoForm<TFWQM_indicador_CadastroAbrangencia>([&] { F.grAbrangencia->AcaoIncluir->trigger(); },
                                                    [&](TFWQM_indicador_CadastroAbrangencia &A) {
                                                        ASSERT_NE(A.edElemento, nullptr);
                                                        EXPECT_EQ(A.edElemento->DataSetPesquisa()->RecordCount(), 3);
                                                        auto *LpGestor = A.findChild<QGroupBox *>(QStringLiteral("grGestor"));
                                                        ASSERT_NE(LpGestor, nullptr);
                                                        EXPECT_EQ(LpGestor->title(), QStringLiteral("Gestor:"));
                                                        EXPECT_TRUE(LpGestor->isAncestorOf(A.edElemento));
                                                    });
        // The form opened just before was only inspected and then cancelled, so this is the one
        // scope the indicator will have. Orientation 32 shows both goals, so 85 and 95.5 are both
        // typed.
        IncluiAbrangencia(F, 1, QStringLiteral("2030"), 85, 95.5);
        NoForm<TFWQM_indicador_CadastroUsuario>([&] { F.grUsuario->AcaoIncluir->trigger(); },
                                                [&](TFWQM_indicador_CadastroUsuario &U) {
                                                    // A new user may enter measurements unless told otherwise.
                                                    EXPECT_EQ(U.edConsPodeLancar->Valor(), QVariant(1));
                                                    U.edCodUsuario->SetEditValue(3);
                                                    Grava(U);
                                                });
        EXPECT_EQ(Linhas(F.grAbrangencia), 1);
        EXPECT_EQ(Linhas(F.grUsuario), 1);
        EXPECT_EQ(F.grUsuario->DataSet()->FieldByName(QStringLiteral("V_NOMEUSUARIO")).AsString(), QStringLiteral("João Financeiro"));
        EXPECT_EQ(F.grUsuario->DataSet()->FieldByName(QStringLiteral("V_PODELANCAR")).AsString(), QStringLiteral("Sim"));
        EXPECT_EQ(F.edConsAtivo->Valor(), QVariant(1));
        // expandedTo takes the larger value for each side: a hint of 800 x 900 would give 900 x
        // 900.
        F.resize(F.sizeHint().expandedTo(QSize(900, 760)));
        Captura(F, "wqm_indicador_cadastro");
        Grava(F);
    });
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    const QString LsNovo = T.Psql("SELECT codindicador FROM gxr.wqm_bsc_indicador WHERE nomeindicador = 'Satisfação dos clientes'");
    ASSERT_GE(LsNovo.toInt(), 1000);
    // The company was not typed in the form: the 1 is the one selected when the module was opened.
    EXPECT_EQ(T.Psql("SELECT codempresa || '/' || consorientacao FROM gxr.wqm_bsc_indicador WHERE codindicador = " + LsNovo),
              QStringLiteral("1/32"));
    // The casts fix two decimals, so 85 is compared as "85.00" and 95.5 as "95.50", whatever scale
    // the columns have.
    EXPECT_EQ(T.Psql("SELECT codinterno || '/' || nomeabrangencia || '/' || anoreferencia || '/' || metapiso::numeric(8,2) || '/' "
                     "|| metateto::numeric(8,2) FROM gxr.wqm_bsc_indicadorabrang WHERE codindicador = " + LsNovo),
              QStringLiteral("1/Regional Capital (Carlos Menezes)/2030/85.00/95.50"));
    EXPECT_EQ(T.Psql("SELECT string_agg(codusuario || '=' || conspodelancar, ',') FROM gxr.wqm_bsc_indicadorusuario "
                     "WHERE codindicador = " + LsNovo),
              QStringLiteral("3=1"));

    // A scope with its floor above its ceiling: the save is refused, nothing of the indicator
    // is written and the form stays open with the message.
    const QString LsIndicadores = T.Psql("SELECT count(*) FROM gxr.wqm_bsc_indicador");
    NoForm<TFWQM_indicador_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFWQM_indicador_Cadastro &F) {
        PreencheNovo(F, QStringLiteral("Indicador recusado"));
        // The floor of 5 is above the ceiling of 2, yet the scope form accepts it; the refusal
        // comes only when the indicator is saved.
        IncluiAbrangencia(F, 2, QStringLiteral("2030"), 5, 2);
        Grava(F);
        EXPECT_TRUE(F.isVisible());
        ASSERT_FALSE(T.Roteiro.Mensagens().isEmpty());
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("O piso da meta (5,00) não pode ser maior que o teto (2,00).")))
            << T.Roteiro.Ultima().sTexto.toStdString();
        // The refused save keeps the cached scope, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(Linhas(F.grAbrangencia), 1);
        Cancela(T.Roteiro, F);
    });
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.wqm_bsc_indicador"), LsIndicadores);
    // The scope saved earlier for 2030 has codinterno 1, and the one with codinterno 2 was
    // cancelled, so a row found here could only come from the refused save.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.wqm_bsc_indicadorabrang WHERE codinterno = 2 AND anoreferencia = 2030"),
              QStringLiteral("0"));

    // A meter is written as soon as its form saves.
    T.Foca(QStringLiteral("CODINDICADOR"), 1);
    NoForm<TFWQM_indicador_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFWQM_indicador_Cadastro &F) {
        EXPECT_EQ(Linhas(F.grMedidor), 2);
        EXPECT_EQ(F.grMedidor->AcaoIncluir, nullptr);
        NoForm<TFWQM_indicador_CadastroMedidor>([&] { F.grMedidor->AcaoAlterar->trigger(); },
                                                [&](TFWQM_indicador_CadastroMedidor &M) {
                                                    M.edTituloMedidor->setText(QStringLiteral("Postos cobertos no turno"));
                                                    Grava(M);
                                                });
        // The query runs while the indicator form is still open and unsaved, which shows that
        // meters, unlike scopes, do not wait for the indicator's save.
        EXPECT_EQ(T.Psql("SELECT titulomedidor FROM gxr.wqm_bsc_indicadormed WHERE codindicador = 1 AND ordem = 1"),
                  QStringLiteral("Postos cobertos no turno"));
        Cancela(T.Roteiro, F);
    });

    // "Duplicar": declined nothing happens; accepted, a copy with every detail.
    auto *LpLista = qobject_cast<TFWQM_indicador *>(T.pForm);
    ASSERT_NE(LpLista, nullptr);
    T.Foca(QStringLiteral("CODINDICADOR"), 1);
    const QString LsTotal = QStringLiteral("SELECT count(*) FROM gxr.wqm_bsc_indicador");
    const QString LsAntesDuplicar = T.Psql(LsTotal);
    T.Roteiro.Responde(mrNo);
    LpLista->acDuplicar->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma duplicação do indicador selecionado?")));
    EXPECT_EQ(T.Psql(LsTotal), LsAntesDuplicar);
    T.Roteiro.Responde(mrYes);
    // The count is taken after the declined attempt, so exactly one more message means that only
    // the confirmation appeared and no error followed it.
    const qsizetype LiMensagens = T.Roteiro.Mensagens().size();
    LpLista->acDuplicar->trigger();
    EXPECT_EQ(T.Roteiro.Mensagens().size(), LiMensagens + 1) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql(LsTotal).toInt(), LsAntesDuplicar.toInt() + 1);
    // The copy is found by its name with "(cópia)" added, and its scopes, meters and users are
    // counted apart: 4/2/2. The 2 meters agree with the rows seen earlier in the form of indicator
    // 1.
    EXPECT_EQ(T.Psql("SELECT (SELECT count(*) FROM gxr.wqm_bsc_indicadorabrang a WHERE a.codindicador = i.codindicador) || '/' || "
                     "(SELECT count(*) FROM gxr.wqm_bsc_indicadormed m WHERE m.codindicador = i.codindicador) || '/' || "
                     "(SELECT count(*) FROM gxr.wqm_bsc_indicadorusuario u WHERE u.codindicador = i.codindicador) "
                     "FROM gxr.wqm_bsc_indicador i WHERE i.nomeindicador = 'Postos cobertos no mês (cópia)'"),
              QStringLiteral("4/2/2"));
    // No filter is triggered here, so the list must have reloaded itself to include the copy.
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), LsAntesDuplicar.toInt() + 1);
}
