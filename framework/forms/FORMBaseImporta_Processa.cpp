// The row loop of the import wizard, the generic row (one procedure call) and the values of
// the target fields.
#include "FORMBaseImporta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

#include "KOVAMensagem.h"
#include "kvConfiguracaoRegional.h"
#include "kvDescritorPacote.h"
#include "kvErroBanco.h"
#include "kvGuardaSavepoint.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

namespace {

// Runs the loaded sheet against the database one row at a time and keeps or undoes the run as a
// whole. Processar sets a savepoint around the run and another around each row, then calls
// ProcessaLinha, which collects its arguments through ValorCampo from the mapping table and the
// current record. An exception from a row ends in RegistraErro, whose fbErro flag both stops a
// strict run and decides between commit and undo. The sheet must be loaded and a session set
// beforehand.
enum { CiRecNo, CiProcessado, CiValidado, CiMensagemErro, CiPrimeiraColuna };
// Column positions in memCampos; they must match the order in which that model is filled.
enum { CiCampoCTB, CiCampoPlanilha, CiValorFixo, CiExplicacao, CiNomesCampos, CiTipo };

// "#,##0" with the regional thousands separator.
QString Milhares(qint64 piValor)
{
    QString LsDigitos = QString::number(qAbs(piValor));
    const QString LsSeparador = TkvConfiguracaoRegional::Atual().FsSeparadorMilhar;
    // Works from the right, so an insertion never shifts a position still to be visited: 1234567
    // is cut at 4, then at 1, giving 1.234.567 with a dot as separator. Three digits or fewer
    // start at 0 or below and stay whole.
    for (qsizetype LiPos = LsDigitos.size() - 3; LiPos > 0; LiPos -= 3)
        LsDigitos.insert(LiPos, LsSeparador);
    return piValor < 0 ? QLatin1Char('-') + LsDigitos : LsDigitos;
}

void PintaLog(QTextEdit *poLog, bool pbErro)
{
    if (!pbErro) {
        poLog->setPalette(QPalette());    // the window's own colours again
        return;
    }
    QPalette LPaleta = poLog->palette();
    LPaleta.setColor(QPalette::Base, QColor(0xff, 0xd9, 0xd9));
    LPaleta.setColor(QPalette::Text, QColor(0x8b, 0x00, 0x00));
    poLog->setPalette(LPaleta);
}

}  // namespace

QString T_FormImporta::TextoIdentificador() const
{
    // RecNo counts from 1, the cell rows from 0. A base name that is not a sheet column falls back
    // to the record number.
    const int LiLinha = memOrigem->RecNo() - 1;
    const int LiColuna = FAba.aColunas.indexOf(FsCampoBase);
    return LiColuna < 0 ? memOrigem->TextoCelula(LiLinha, CiRecNo) : memOrigem->TextoCelula(LiLinha, CiPrimeiraColuna + LiColuna);
}

void T_FormImporta::MostraContadores()
{
    edProcessados->setText(Milhares(FiProcessados));
    edErros->setText(Milhares(FiErros));
}

void T_FormImporta::Processar()
{
    // The processEvents call in the loop can deliver another click during a run; the flag turns it
    // away.
    if (FbProcessando || !memOrigem->Active())
        return;
    if (!FpSessao) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Não há sessão com o banco de dados."), QString());
        return;
    }
    FbProcessando = true;
    FpRotuloLog->setVisible(true);
    memoLog->setVisible(true);
    memoLog->clear();
    PintaLog(memoLog, false);
    fbAvisoCampoInexistente = false;
    AntesProcessar();
    gridConfig->setUpdatesEnabled(false);
    FsErro.clear();

    // The column that names a row in the log.
    FsCampoBase.clear();
    // -1 means no fixed choice, so the first mapped field names the rows; any other value is an
    // index into the sheet's columns.
    if (FiCampoBase == -1) {
        for (const kvImportacao::TCampo &LCampo : Campos())
            if (kvImportacao::Mapeado(LCampo)) {
                FsCampoBase = LCampo.sPlanilha;
                break;
            }
    } else {
        FsCampoBase = FAba.aColunas.value(FiCampoBase);
    }

    memOrigem->First();
    fbCancelar = false;
    btCancelar->setVisible(true);
    cxProgresso->setVisible(true);
    cxProgresso->setMaximum(memOrigem->RecordCount());
    cxProgresso->setValue(0);
    fbErro = false;
    FiErros = FiProcessados = 0;
    FbIgnoraErros = cbIgnorarErros->isChecked();
    memOrigem->DisableControls();

    // The run undoes only its own work: what the session held before it is not ours to drop.
    const bool LbTransacaoAntes = FpSessao->InTransaction();
    // Taken after AntesProcessar, so database work done there lies outside what Desfaz undoes. It
    // must precede the first row to cover the rows confirmed by the inner savepoints.
    auto LoExecucao = std::make_unique<TkvGuardaSavepoint>(*FpSessao);
    int LiFeitas = 0;
    QElapsedTimer LRelogio;
    LRelogio.start();
    while (!memOrigem->Eof() && (!fbErro || FbIgnoraErros)) {
        memOrigem->Edit();
        memOrigem->Field(CiProcessado).SetValue(1);
        memOrigem->Field(CiMensagemErro).Clear();
        try {
            TkvGuardaSavepoint LLinha(*FpSessao);    // a failing row leaves nothing behind
            ProcessaLinha();
            LLinha.Confirma();
            memOrigem->Field(CiValidado).SetValue(1);
            ++FiProcessados;
        } catch (const std::exception &E) {
            // The row's guard has already left its scope when this handler runs, so the error is
            // recorded after the savepoint is dealt with.
            RegistraErro(QString::fromUtf8(E.what()));
        }
        // Comes before the cancel test, so the last row's outcome is stored even when the loop
        // ends there.
        memOrigem->Post();
        if (fbCancelar)
            break;
        // In a strict run that fails on row 5, LiFeitas stays at 4 and the cursor remains on row
        // 5.
        if (!fbErro || FbIgnoraErros) {
            ++LiFeitas;
            memOrigem->Next();
        }
        // The screen follows every 100 ms (painting it per row would cost more than the row),
        // and Cancelar can be pressed.
        if (LRelogio.hasExpired(100)) {
            cxProgresso->setValue(LiFeitas);
            MostraContadores();
            QCoreApplication::processEvents();
            LRelogio.restart();
        }
    }
    cxProgresso->setValue(LiFeitas);
    MostraContadores();
    memOrigem->EnableControls();
    gridConfig->setUpdatesEnabled(true);
    btCancelar->setVisible(false);
    cxProgresso->setVisible(false);
    FbProcessando = false;

    // In a strict run, any text in the log prevents the commit, even with fbErro false. When
    // errors are ignored, 3 failures in 100 rows still leave the other 97 to be committed.
    if ((!fbErro && memoLog->toPlainText().isEmpty()) || FbIgnoraErros) {
        LoExecucao->Confirma();
        FinalizaImportacao();
        return;
    }
    try {
        LoExecucao->Desfaz();
        // With no transaction open beforehand, returning to the savepoint would leave an empty one
        // open; this ends it.
        if (!LbTransacaoAntes)
            FpSessao->Rollback();
    } catch (const std::exception &) {
        // If the savepoint cannot be restored, the whole transaction goes, including earlier work
        // of the session.
        FpSessao->Rollback();
    }
    TFkvMensagem::MensagemErro(windowTitle(),
                               QStringLiteral("Processo de importação não foi completado. Verifique o log do processamento "
                                              "e corrija os dados do arquivo depois tente ler novamente."),
                               FsErro);
}

void T_FormImporta::ProcessaLinha()
{
    // Thrown inside the row loop, so it is logged as that row's error.
    if (!FoDescritor)
        throw EkvErroDataSet(QStringLiteral("Nenhum procedimento foi indicado para processar as linhas."));
    QVariantList LaValores;
    // Values are passed by position, so they follow the descriptor's order, not the mapping
    // table's. An argument absent from the table still takes its place, as null with an empty
    // type.
    for (const TkvArgumentoPacote &LArgumento : FoDescritor->Argumentos()) {
        const QString LsNome = QString::fromUtf8(LArgumento.sNome);
        const int LiLinha = LinhaDoCampo(LsNome);
        const QString LsTipo = LiLinha < 0 ? QString() : memCampos->item(LiLinha, CiTipo)->text();
        LaValores.append(kvImportacao::ValorParaTipo(ValorCampo(LsNome), LsTipo));
    }
    TkvChamadaPacote::Executa(*FpSessao, FoDescritor->Membro(), LaValores);
}

QVariant T_FormImporta::ValorCampo(const QString &psCampo)
{
    const int LiLinha = LinhaDoCampo(psCampo);
    if (LiLinha < 0)
        return QVariant();
    const QString LsPlanilha = memCampos->item(LiLinha, CiCampoPlanilha)->text();
    if (LsPlanilha.trimmed().isEmpty())
        return QVariant();
    // Tested before the column lookup, so a sheet column titled like this marker cannot be
    // reached.
    if (LsPlanilha == kvImportacao::CsValorFixo) {
        const QString LsFixo = memCampos->item(LiLinha, CiValorFixo)->text();
        return LsFixo.isEmpty() ? QVariant() : QVariant(LsFixo);
    }
    const int LiColuna = FAba.aColunas.indexOf(LsPlanilha);
    if (LiColuna < 0) {
        // The exchange returns the old flag, so only the first miss warns. Processar resets it,
        // and all fields share it: a second missing column in the same run gives null silently.
        if (!std::exchange(fbAvisoCampoInexistente, true))
            TFkvMensagem::Aviso(QStringLiteral("Importação de Dados do Excel"),
                                QStringLiteral("O campo ") + LsPlanilha + QStringLiteral(" não existe na planilha selecionada."),
                                QStringLiteral("O sistema utilizará valor NULO como padrão."));
        return QVariant();
    }
    return Celula(LiColuna);
}

void T_FormImporta::RegistraErro(const QString &psMensagem)
{
    // The prefix comes from the record under the cursor, so this must run before moving to the
    // next row.
    memoLog->append(TextoIdentificador() + QStringLiteral(": ") + psMensagem);
    PintaLog(memoLog, true);
    // Within the loop the record is already being edited; only a call from browse state has to
    // open it.
    if (memOrigem->State() == dsBrowse)
        memOrigem->Edit();
    memOrigem->Field(CiValidado).SetValue(0);
    memOrigem->Field(CiMensagemErro).SetValue(psMensagem);
    fbErro = true;
    ++FiErros;
}

void T_FormImporta::FinalizaImportacao()
{
    // The commit covers the whole session, so work pending before the import becomes permanent
    // too.
    FpSessao->Commit();
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Dados importados com sucesso."), QString());
}
