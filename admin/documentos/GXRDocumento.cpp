/*
 * Keeps the documents module: a search query for the documents and two detail queries, pages and
 * shares, that follow the focused document. AbreDetalhes binds that document's key and opens both
 * details; AcaoDetalhe then runs a dialog over one of them and reads it again. Documents and
 * shares are written by a generic package handler, while pages go through GravaPagina, which also
 * sends the file to the store. The details borrow the search query's session, so a rollback made
 * for a page acts on the transaction that the document shares.
 */
#include "GXRDocumento.h"

#include "GXRDocumento_Cadastro.h"

#include "FORMBaseCadastro.h"
#include "KOVADBGrid.h"
#include "GXR_AWSS3.h"
#include "KOVAMensagem.h"
#include "Pkgdoc.h"
#include "dmPrincipal.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QFile>
#include <QShowEvent>
#include <QPointer>

static TkvRegistraClasse<TdmGXRDocumento> GRegistro;

const QString TdmGXRDocumento::CsSemBucket = QStringLiteral(
    "Para utilização da gestão de documentos é necessário contrar espaço adicional de armazenamento.");
const QString TdmGXRDocumento::CsSemBucketTexto = QStringLiteral("Entre em contato com o suporte para mais informações.");

namespace {

// The data set is a child of poDono, which deletes it. IDDOCUMENTO is only declared here;
// AbreDetalhes gives it a value before opening.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("IDDOCUMENTO"));
    return LpDados;
}

const TkvMembroPacote &MembroDoc(const char *psNome) { return TkvChamadaPacote::Membro(TPkgdoc::Membros(), psNome); }

// The size of the page's local file; an unreadable file is the error.
qint64 TamanhoArquivo(const QString &psArquivo)
{
    // The file is really opened, since QFile::size() alone would give 0 for a missing file and
    // that would be stored as its size. The handle closes when LArquivo goes out of scope.
    QFile LArquivo(psArquivo);
    if (psArquivo.isEmpty() || !LArquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(psArquivo, LArquivo.errorString()));
    return LArquivo.size();
}

}  // namespace

// BOOLSUBSTITUIRARQUIVO is no stored column: the query makes it a constant 0 so that the page
// dialog has a field to bind. A page read from the database therefore starts as "keep the file",
// and each new read puts the flag back to 0.
TdmGXRDocumento::TdmGXRDocumento(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QPaginas(NovoDetalhe(this, "QPaginas",
                           QStringLiteral("SELECT p.IdDocumentoPagina, p.IdDocumento, p.Descricao, p.TamanhoBytes, "
                                          "p.DhInclusao, p.ArquivoOrigem, p.ROWID, 0 AS boolSubstituirArquivo "
                                          "FROM vw_doc_documentopaginas p WHERE p.IdDocumento = :IDDOCUMENTO "
                                          "ORDER BY p.IdDocumentoPagina")))
    , QCompart(NovoDetalhe(this, "QCompart",
                           QStringLiteral("SELECT c.IdDocumentoCompart, c.IdDocumento, c.CodUsuario, c.Usuario, "
                                          "c.ConsTpCompart, c.TpCompart, c.DhCompart, c.ROWID "
                                          "FROM vw_doc_documentocompart c WHERE c.IdDocumento = :IDDOCUMENTO "
                                          "ORDER BY c.Usuario")))
{
    setObjectName(QStringLiteral("dmGXRDocumento"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT d.IdDocumento, d.Titulo, d.IdCategoria, d.Categoria, d.DhCadastro, d.CodUsuario, d.Usuario, "
        "d.DtValidade, d.DtRevisao, d.NumeroRevisao, d.Paginas, d.BoolCompartilhado, d.ROWID, 0 AS Editando "
        "FROM vw_doc_documento d WHERE 1=1 :FiltroBase ORDER BY d.IdDocumento"));
    // A substitution variable becomes part of the SQL text instead of a bound value, so it can
    // carry whole conditions. The "WHERE 1=1" before it lets them begin with AND and keeps the
    // query valid when there are none.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_DOC_DOCUMENTO"));
    QPesquisa->SetCampoChave(QStringLiteral("IDDOCUMENTO"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(MembroDoc("DOCUMENTOCAD")).Evento());
    QCompart->SetOnApplyRecord(TkvGravacaoPacote(MembroDoc("DOCUMENTOCOMPARTCAD")).Evento());
    // Pages need their own handler because of the file. GravaPagina reports failure by throwing,
    // so Applied is reached only when the row and any file went through, or when the action is
    // none of the three.
    QPaginas->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        if (Action == u'I' || Action == u'U' || Action == u'D')
            GravaPagina(*Sender, Action);
        Applied = true;
    });
    // New details belong to the focused document; a new page always takes its file.
    QCompart->SetOnNewRecord([this](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("IDDOCUMENTO")).SetValue(DocumentoAtual());
    });
    QPaginas->SetOnNewRecord([this](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("IDDOCUMENTO")).SetValue(DocumentoAtual());
        Sender->FieldByName(QStringLiteral("BOOLSUBSTITUIRARQUIVO")).SetValue(1);
    });
}

void TdmGXRDocumento::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXRDocumento>());
    SetClasseFormCadastro(ClasseForm<TFGXRDocumento_Cadastro>());
    SetNomeObjeto(QStringLiteral("Gestão de Documentos"));
    FsTipoPesquisa.clear();
}

void TdmGXRDocumento::VerificaConfiguracao()
{
    // Runs at each program-made showing of the list, so the warning comes back every time while
    // the bucket is missing.
    if (!dmPrincipal || dmPrincipal->documentosUsaAWS())
        return;
    // Once blocked, the module stays read-only while it lives.
    SetBloqueiaEdicao(true);
    TFkvMensagem::Aviso(TituloMensagem(), CsSemBucket, CsSemBucketTexto);
}

QList<TkvCampoDicionario> TdmGXRDocumento::CamposPadrao() const
{
    return {{QStringLiteral("IDDOCUMENTO"), QStringLiteral("ID"), 60, true, {}},
            {QStringLiteral("TITULO"), QStringLiteral("Título"), 260, true, {}},
            {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 140, true, {}},
            {QStringLiteral("DHCADASTRO"), QStringLiteral("Cadastrado em"), 130, true, {}},
            {QStringLiteral("USUARIO"), QStringLiteral("Proprietário"), 160, true, {}},
            {QStringLiteral("DTVALIDADE"), QStringLiteral("Dt.Validade"), 90, true, {}},
            {QStringLiteral("DTREVISAO"), QStringLiteral("Dt.Revisão"), 90, true, {}},
            {QStringLiteral("NUMEROREVISAO"), QStringLiteral("Número da revisão"), 120, true, {}},
            {QStringLiteral("PAGINAS"), QStringLiteral("Páginas"), 70, true, {}},
            {QStringLiteral("BOOLCOMPARTILHADO"), QStringLiteral("Compartilhado"), 100, true, {}}};
}

// A closed or empty search also gives 0, so callers test for a key above 0 instead of checking the
// data set themselves.
qint64 TdmGXRDocumento::DocumentoAtual() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty()
               ? QPesquisa->FieldByName(QStringLiteral("IDDOCUMENTO")).AsInteger()
               : 0;
}

void TdmGXRDocumento::AbreDetalhes()
{
    FechaDetalhes();
    const qint64 LiDocumento = DocumentoAtual();
    for (TkvOracleDataSet *LpDados : {QPaginas, QCompart}) {
        LpDados->SetSession(QPesquisa->Session());
        // An unsaved document binds -1, a key expected to match nothing, so the details open empty
        // but active and the grids still get their fields. Document 42 binds 42; a key of 0 binds
        // -1.
        LpDados->SetVariable(QStringLiteral("IDDOCUMENTO"), LiDocumento > 0 ? LiDocumento : -1);
        LpDados->Open();
    }
}

void TdmGXRDocumento::FechaDetalhes()
{
    QPaginas->Close();
    QCompart->Close();
}

void TdmGXRDocumento::PaginasAcao(TkvTipoAcaoCadastro piAcao) { AcaoDetalhe(QPaginas, piAcao); }

void TdmGXRDocumento::CompartAcao(TkvTipoAcaoCadastro piAcao) { AcaoDetalhe(QCompart, piAcao); }

// Runs one dialog from start to end: puts the row in insert or edit state, shows the form, drops
// whatever was left pending and reads the list again. A closed list, a blocked module, or a change
// or deletion with no row ends it silently; inserting into an empty list is allowed.
void TdmGXRDocumento::AcaoDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao)
{
    if (!poDados->Active() || BloqueiaEdicao() || (piAcao != tacIncluir && poDados->IsEmpty()))
        return;
    // A detail row carries its document's key, so there must be one before the first page or
    // share.
    if (DocumentoAtual() <= 0) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("Grave o documento antes de incluir páginas ou compartilhá-lo."));
        return;
    }
    const bool LbPagina = poDados == QPaginas;
    try {
        if (piAcao == tacIncluir)
            poDados->Append();
        else if (piAcao == tacEditar)
            poDados->Edit();
        // The QPointer turns null if the form is deleted while it is shown, and deleting null does
        // nothing. The cast gives both branches of the conditional one common type.
        QPointer<T_FormCadastro> LpForm(LbPagina ? static_cast<T_FormCadastro *>(new TFGXRDocumento_CadastroPagina(this))
                                                 : new TFGXRDocumento_CadastroCompart(this));
        LpForm->CriaCadastro(this, poDados, piAcao,
                             LbPagina ? QStringLiteral("Página") : QStringLiteral("Compartilhamento"));
        LpForm->Apresenta();
        delete LpForm.data();
    } catch (const std::exception &E) {
        // Cancelled before the message is shown, so no half-edited row stays pending behind it.
        if (poDados->State() == dsEdit || poDados->State() == dsInsert)
            poDados->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
    // Reached after a normal close too: leaving the dialog without saving keeps the row in insert
    // or edit state, which must end before the refresh.
    if (poDados->State() == dsEdit || poDados->State() == dsInsert)
        poDados->Cancel();
    poDados->Refresh();
}

// Writes the page's row first and sends the file second, because a row can be rolled back and a
// stored file cannot. The rollback undoes the session's whole open transaction, not just this
// page.
void TdmGXRDocumento::GravaPagina(TkvOracleDataSet &poPaginas, QChar pcAcao)
{
    TkvLinhaDataSet LLinha(poPaginas);
    const QString LsArquivo = poPaginas.FieldByName(QStringLiteral("ARQUIVOORIGEM")).AsString();
    const bool LbArquivo =
        pcAcao != u'D' && poPaginas.FieldByName(QStringLiteral("BOOLSUBSTITUIRARQUIVO")).AsInteger() == 1;
    // Measured before the package call, so an unreadable file throws while nothing has been
    // written yet.
    if (LbArquivo)
        LLinha.DefineValor(QStringLiteral("TAMANHOBYTES"), TamanhoArquivo(LsArquivo));
    QString LsRowId;
    TkvGravacaoPacote(MembroDoc("DOCUMENTOPAGINASCAD")).Aplica(*poPaginas.Session(), pcAcao, LLinha, LsRowId);
    // Deletions and changes that keep the file end here; the store is not touched.
    if (!LbArquivo)
        return;
    // Read after the package call: a new page has no key before it, and the file's name in the
    // store is built from the key.
    const qint64 LiPagina = poPaginas.FieldByName(QStringLiteral("IDDOCUMENTOPAGINA")).AsInteger();
    const QString LsSituacao =
        TdmGXR_AWSS3::upLoadArquivo(dmPrincipal ? dmPrincipal->documentosNomeBucketCliente() : QString(),
                                    TdmGXR_AWSS3::CPastaDocumentos, LsArquivo,
                                    TdmGXR_AWSS3::NomeDocumento(LiPagina, LsArquivo));
    // Success is exactly the text "OK"; anything else is taken as the reason and shown in the
    // error below.
    if (LsSituacao == QLatin1String("OK"))
        return;
    // The page does not stay without its file.
    poPaginas.Session()->Rollback();
    throw EkvErroTitulado(QStringLiteral("Gerenciamento Eletrônico de Documentos"),
                          QStringLiteral("Carga de arquivo para nuvem"), LsSituacao);
}

void TdmGXRDocumento::ExportaPagina()
{
    if (!dmPrincipal || !QPaginas->Active() || QPaginas->IsEmpty())
        return;
    // This runs from an action's slot, and Qt does not support exceptions leaving a slot, so they
    // are handled here.
    try {
        dmPrincipal->documentoGravaBlob(QPaginas->FieldByName(QStringLiteral("IDDOCUMENTOPAGINA")).AsInteger(), false,
                                        TdmGXR_AWSS3::CPastaDocumentos);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

TFGXRDocumento::TFGXRDocumento(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXRDocumento"));
    Grade()->DefineMascara(QStringLiteral("PAGINAS"), QStringLiteral("0"));
}

void TFGXRDocumento::showEvent(QShowEvent *pEvento)
{
    T_FormPesquisa::showEvent(pEvento);
    // Spontaneous events come from the window system, such as restoring a minimized window; they
    // must not repeat the warning.
    if (pEvento->spontaneous())
        return;
    // The check comes before AtualizaAcoes so that the actions are refreshed with the read-only
    // state already set.
    if (auto *LpModulo = qobject_cast<TdmGXRDocumento *>(Dados() ? Dados()->Objeto() : nullptr)) {
        LpModulo->VerificaConfiguracao();
        AtualizaAcoes(Grade());
    }
}
