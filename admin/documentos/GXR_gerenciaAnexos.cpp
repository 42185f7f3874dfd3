/*
 * Lists the stored attachments and lets the user view, delete or move them to cloud storage. The
 * form holds the grid and the actions and passes each click to the module that owns it; the module
 * reads the row's values from the in-memory dataset by row number and calls the database package
 * and the S3 class. Deleting commits in the database before the cloud object is removed, while
 * moving uploads the file before the database is told. After a delete or a transfer has been
 * tried, the list is read again, so the place shown comes from the database.
 */
#include "GXR_gerenciaAnexos.h"

#include "GXR_AWSS3.h"
#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "KOVA_Documento_Mostra.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

static TkvRegistraClasse<TdmGXR_gerenciaAnexos> GRegistro;

TdmGXR_gerenciaAnexos::TdmGXR_gerenciaAnexos(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_gerenciaAnexos"));
    memDados->SetSQL(QStringLiteral(
        "SELECT c.CodDocumento, c.DescrDocumento, c.DhCadastro, c.DtValidade, c.DtRevisao, c.ArquivoOrigem, "
        "c.consLocalGravacao, c.LocalGravacao, c.Relacionamentos, c.DescRelacionamentos, c.TamanhoBytes, "
        "c.TamanhoKBytes, c.TamanhoMBytes, c.ROWID FROM vw_glb_documento c ORDER BY c.CodDocumento"));
    memDados->SetTabelaBase(QStringLiteral("VW_GLB_DOCUMENTO"));
    SetTabelaBase(QStringLiteral("VW_GLB_DOCUMENTO"));
}

void TdmGXR_gerenciaAnexos::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_gerenciaAnexos>());
    SetNomeObjeto(QStringLiteral("Gerenciamento de Anexos"));
    SetTituloMensagem(QStringLiteral("Gerenciamento de Anexos"));
}

QList<TkvCampoDicionario> TdmGXR_gerenciaAnexos::CamposPadrao() const
{
    // The place code CONSLOCALGRAVACAO has no column here, yet the methods below read it from the
    // dataset, so it has to stay in the query.
    return {{QStringLiteral("CODDOCUMENTO"), QStringLiteral("ID Documento"), 90, true, {}},
            {QStringLiteral("DESCRDOCUMENTO"), QStringLiteral("Descrição"), 200, true, {}},
            {QStringLiteral("DHCADASTRO"), QStringLiteral("Carregado em "), 130, true, {}},
            {QStringLiteral("DTVALIDADE"), QStringLiteral("Dt.Validade"), 90, true, {}},
            {QStringLiteral("DTREVISAO"), QStringLiteral("Dt.Revisão"), 90, true, {}},
            {QStringLiteral("ARQUIVOORIGEM"), QStringLiteral("Arquivo origem"), 200, true, {}},
            {QStringLiteral("LOCALGRAVACAO"), QStringLiteral("Local gravação"), 110, true, {}},
            {QStringLiteral("RELACIONAMENTOS"), QStringLiteral("Informações relacionadas"), 90, true, {}},
            {QStringLiteral("DESCRELACIONAMENTOS"), QStringLiteral("Relacionado a"), 220, true, {}},
            {QStringLiteral("TAMANHOBYTES"), QStringLiteral("Tamanho"), 100, true, {}}};
}

// Scans the loaded rows from the first one and compares codes as 64-bit integers, leaving the
// dataset's current record alone. A closed dataset gives -1, as does a code that is not loaded.
int TdmGXR_gerenciaAnexos::Linha(qint64 piCodDocumento) const
{
    if (!memDados->Active())
        return -1;
    // The column index is the same for all rows, so it is looked up once before the loop.
    const int LiColuna = memDados->FieldByName(QStringLiteral("CODDOCUMENTO")).Index();
    for (int LiLinha = 0; LiLinha < memDados->RecordCount(); ++LiLinha)
        if (memDados->ValorCelula(LiLinha, LiColuna).toLongLong() == piCodDocumento)
            return LiLinha;
    return -1;
}

// Reads a cell by row number without moving the current record. The row is not checked here:
// callers pass a row from Linha after ruling out -1, or RecNo() - 1 after ruling out an empty
// list.
QVariant TdmGXR_gerenciaAnexos::Valor(int piLinha, const char *psCampo) const
{
    return memDados->ValorCelula(piLinha, memDados->FieldByName(QLatin1String(psCampo)).Index());
}

void TdmGXR_gerenciaAnexos::MostraDocumento()
{
    if (!memDados->Active() || memDados->IsEmpty())
        return;
    try {
        // RecNo counts from 1 and the cell access from 0, so record 1 is row 0.
        const int LiLinha = memDados->RecNo() - 1;
        // The viewer needs the place code as well as the document's code and file name, because
        // the content may be in the database or elsewhere. When no viewer comes back, nothing is
        // opened.
        if (TFKOVA_Documento_Mostra *LpVisualizador = TFKOVA_Documento_Mostra::MostraDocumento(
                Valor(LiLinha, "CODDOCUMENTO").toLongLong(), Valor(LiLinha, "ARQUIVOORIGEM").toString(),
                Valor(LiLinha, "CONSLOCALGRAVACAO").toInt()))
            MostraModal(LpVisualizador);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmGXR_gerenciaAnexos::Consultar() { MostraDocumento(); }

// Works on the focused row in three stages: refuse a document that is in use, ask the user, then
// delete in the database and, for a document kept outside it, in the cloud.
void TdmGXR_gerenciaAnexos::Apagar()
{
    if (!memDados->Active() || memDados->IsEmpty())
        return;
    const int LiLinha = memDados->RecNo() - 1;
    const QVariant LvCodigo = Valor(LiLinha, "CODDOCUMENTO");
    const QString LsCodigo = LvCodigo.toString();
    // The count comes from the list as it was loaded. From 1 upwards the deletion stops before the
    // question is asked, so 0 is the value that lets it go on.
    if (Valor(LiLinha, "RELACIONAMENTOS").toInt() >= 1) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("Não é possível apagar o documento <b>") + LsCodigo
                                + QStringLiteral("</b>, pois ele está relacionado a outros itens do sistema. Acesse o "
                                                 "módulo correspondente e remova o documento por lá."));
        return;
    }
    if (!TFkvMensagem::Excluir(TituloMensagem(), QString(),
                               QStringLiteral("Confirma exclusão do documento <b>") + LsCodigo + QStringLiteral("</b>?")))
        return;
    // Any place other than the database counts as the cloud here. The place and the object's name
    // are both worked out before the deletion, while the row is still at hand.
    const bool LbNaNuvem = Valor(LiLinha, "CONSLOCALGRAVACAO").toInt() != TdmPrincipal::CiLocalBanco;
    const QString LsObjeto = TdmGXR_AWSS3::NomeDocumento(LvCodigo.toLongLong(), Valor(LiLinha, "ARQUIVOORIGEM").toString());
    TkvOracleSession *LpSessao = memDados->Session();
    try {
        QVariant LvDocumento = LvCodigo;
        TPkgglb(LpSessao).Documentorelcad(QStringLiteral("D"), LvDocumento, {}, {}, {}, {}, {}, {}, {}, QByteArray(), 0);
        // The commit comes before the cloud removal, so when the database refuses the deletion the
        // exception skips the next step and the stored file is still there for its record.
        LpSessao->Commit();
        // The bucket name comes from dmPrincipal, so the object is removed only when that module
        // exists.
        if (LbNaNuvem && dmPrincipal)
            TdmGXR_AWSS3::apagadArquivo(dmPrincipal->documentosNomeBucketCliente(), TdmGXR_AWSS3::CPastaAnexos, LsObjeto);
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
    }
    // Reached after success and after a handled error alike, so the grid shows what the database
    // now holds.
    Atualizar(true);
}

// Collects the codes first and then moves the documents one by one, each in its own transaction.
// What was moved before an error stays moved.
void TdmGXR_gerenciaAnexos::Transferir()
{
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FormPesq());
    if (!LpForm || !memDados->Active() || memDados->IsEmpty())
        return;
    if (!TFkvMensagem::Confirmar(LpForm->windowTitle(), QString(),
                                 QStringLiteral("Confirma transferência do(s) documento(s) selecionado(s) para AWS S3?")))
        return;
    // The selection is taken as codes, not row numbers; each code is turned back into a row when
    // its turn comes.
    QStringList LslCodigos = LpForm->Grade()->ChavesSelecionadas(QStringLiteral("CODDOCUMENTO"));
    if (LslCodigos.isEmpty())
        LslCodigos << Valor(memDados->RecNo() - 1, "CODDOCUMENTO").toString();
    // Each upload may take a while: the wait window shows while they run.
    TFkvAguarde::Aguarde(QStringLiteral("Transferindo para AWS S3..."), [&](QObject *) {
        for (const QString &LsCodigo : LslCodigos) {
            const int LiLinha = Linha(LsCodigo.toLongLong());
            // A selection may mix places, and rows already outside the database are passed over.
            // With 10, 11 and 12 selected and 11 in the cloud, 10 and 12 are sent.
            if (LiLinha < 0 || Valor(LiLinha, "CONSLOCALGRAVACAO").toInt() != TdmPrincipal::CiLocalBanco)
                continue;
            try {
                // A false result does not end the loop and the next document is tried; an
                // exception ends it.
                TransferirAWS(LsCodigo.toLongLong());
            } catch (const std::exception &E) {
                // TransferirAWS commits each document it finishes, so this rollback undoes the
                // failing one and not those before it.
                memDados->Session()->Rollback();
                TrataExcecao(E);
                break;
            }
        }
    }, kvamUpLoad, true);
    Atualizar(true);
}

// The steps depend on their order: write the content to a local file, upload it, then mark the
// document in the database. Leaving at any earlier point keeps the document marked as stored in
// the database.
bool TdmGXR_gerenciaAnexos::TransferirAWS(const QVariant &pvCodDocumento)
{
    const qint64 LiCodigo = pvCodDocumento.toLongLong();
    const int LiLinha = Linha(LiCodigo);
    if (!dmPrincipal || LiLinha < 0)
        return false;
    // The result is the path of the local file. An empty path means there is nothing to upload,
    // and the method leaves before the cleanup guard is set up.
    const QString LsLocal = dmPrincipal->documentoGravaBlob(LiCodigo, true, TdmGXR_AWSS3::CPastaAnexos);
    if (LsLocal.isEmpty())
        return false;
    // The copy lives in the user's private working folder only while it is uploaded.
    const auto LApagaCopia = qScopeGuard([&LsLocal] { QFile::remove(LsLocal); });
    // The object name is built by the same NomeDocumento call, from the code and the original file
    // name, that Apagar uses; if the two differed, a later deletion would look for another object.
    const QString LsSituacao = TdmGXR_AWSS3::upLoadArquivo(
        dmPrincipal->documentosNomeBucketCliente(), TdmGXR_AWSS3::CPastaAnexos, LsLocal,
        TdmGXR_AWSS3::NomeDocumento(LiCodigo, Valor(LiLinha, "ARQUIVOORIGEM").toString()));
    // Only the exact answer "OK" counts as success. Any other text is shown to the user as the
    // reason, and the database is left untouched.
    if (LsSituacao != QLatin1String("OK")) {
        TFkvMensagem::MensagemErro(QStringLiteral("Gerenciamento Eletrônico de Documentos"),
                                   QStringLiteral("Carga de arquivo para nuvem"), LsSituacao);
        return false;
    }
    // Runs after the upload has succeeded, so the database does not point to the cloud before the
    // object is there. The commit closes this document before the next one starts.
    TPkgglb(memDados->Session()).Documentotransfaws(LiCodigo);
    memDados->Session()->Commit();
    return true;
}

TFGXR_gerenciaAnexos::TFGXR_gerenciaAnexos(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_gerenciaAnexos"));
    Grade()->DefineMascara(QStringLiteral("TAMANHOBYTES"), CkvMascaraBytes);
    Grade()->DefineMascara(QStringLiteral("RELACIONAMENTOS"), QStringLiteral("0"));
    Grade()->Rodape()->DefineResumos({{QStringLiteral("CODDOCUMENTO"), TkvTipoResumo::Contagem, QString(), QString()},
                                      {QStringLiteral("TAMANHOBYTES"), TkvTipoResumo::Soma, QString(), CkvMascaraBytes}});
    // The cast gives null when the owner is not this module, which is why each handler below tests
    // the pointer before using it.
    auto *LpModulo = qobject_cast<TdmGXR_gerenciaAnexos *>(poDono);
    acVisualizar = NovaAcao(this, "acVisualizar", QStringLiteral("Visualizar documento"),
                            QStringLiteral("Mostra o documento selecionado"));
    acTransferir = NovaAcao(this, "acTransferir", QStringLiteral("Transferir para AWS S3"),
                            QStringLiteral("Leva os documentos selecionados guardados no banco de dados para a nuvem"));
    connect(acVisualizar, &QAction::triggered, this, [LpModulo] {
        if (LpModulo)
            LpModulo->MostraDocumento();
    });
    connect(acTransferir, &QAction::triggered, this, [LpModulo] {
        if (LpModulo)
            LpModulo->Transferir();
    });
    // Deleting is the module's own, one attachment at a time, whatever the selection.
    disconnect(ActionApagar, &QAction::triggered, nullptr, nullptr);
    // The disconnect above drops the handlers the action already had; without it one click would
    // run those as well as this one.
    connect(ActionApagar, &QAction::triggered, this, [LpModulo] {
        if (LpModulo)
            LpModulo->Apagar();
    });
    // The list's view action shows the document.
    Grade()->AcaoConsultar = acVisualizar;
    Grade()->BotaoNavegador(TkvGridDBTableView::CiConsultar)->setText(acVisualizar->text());
    // The two actions go before the menu's first entry. On an empty menu value(0) is null, and Qt
    // then appends them.
    MenuAcoes()->insertActions(MenuAcoes()->actions().value(0), {acVisualizar, acTransferir});
    MenuEspeciais()->addAction(acTransferir);
}

bool TFGXR_gerenciaAnexos::PermiteAlterar(const QModelIndex &) { return false; }

// Allows the action when the index leads back to a row of the dataset. Whether the document is in
// use is not tested here; Apagar does that and tells the user why it refuses.
bool TFGXR_gerenciaAnexos::PermiteApagar(const QModelIndex &pRegistro)
{
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    return Dados() && LpModelo && pRegistro.isValid() && LpModelo->LinhaDataSet(pRegistro) >= 0;
}

bool TFGXR_gerenciaAnexos::PermiteIncluir() { return false; }
