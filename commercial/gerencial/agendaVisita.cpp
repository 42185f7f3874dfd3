/*
 * Lists the contacts still to be made as calendar events and opens the prospect behind one of
 * them. Consultar, for the focused row, and the calendar's double click both end in
 * MostraProspeccao. The query multiplies the prospect's code by 1000 and that method divides by
 * it, so the two factors must change together.
 */
#include "agendaVisita.h"

#include "agendaVisita_Pesquisa.h"

#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmGXR_AgendaVisita> GRegistro;

TdmGXR_AgendaVisita::TdmGXR_AgendaVisita(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_AgendaVisita"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.CODPROSPECCAO*1000 AS ID, 'Atendimento Agendado com '||d.Apelido||' ('||c.ContatoNoCliente||')' AS Caption,"
        " 0 AS Tipo, c.dhContato AS DtStart, c.dhContato + interval '1 hour' AS DtFinish, 3 AS Opcoes, 1 AS Situacao,"
        " d.v_EnderecoCompleto"
        " FROM VW_DVCL_PROSPECCAOCONTATO c JOIN VW_DVCL_PROSPECCAO d ON (c.CODPROSPECCAO=d.CODPROSPECCAO)"
        " WHERE c.consRealizado=0 ORDER BY c.dhContato"));
}

void TdmGXR_AgendaVisita::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("ID");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFGXR_AgendaVisita>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Agenda de Contatos"));
    FsTipoPesquisa.clear();
}

void TdmGXR_AgendaVisita::Consultar()
{
    // A closed or empty list has no row to take an ID from, so nothing opens.
    if (QPesquisa->Active() && !QPesquisa->IsEmpty())
        MostraProspeccao(QPesquisa->FieldByName(QStringLiteral("ID")).AsInteger());
}

void TdmGXR_AgendaVisita::MostraProspeccao(qint64 piID)
{
    // Event 57000 leads to prospect 57. The callback blocks editing on the module that is opened.
    T_dmGeral::MostraRegistro(QStringLiteral("TdmPRSP_Prospeccao"), piID / 1000,
                              [](T_dmGeral *poModulo) { poModulo->SetBloqueiaEdicao(true); });
}
