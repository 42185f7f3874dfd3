/*
 * Shows the rows of glb_acessos() as a read-only pivot, with menu entries down, users across and
 * the two kinds of access as data. The module supplies the query and names the form class, and the
 * form maps the query's columns to their places in the pivot.
 */
#include "GXRAcessos.h"

#include "kvMemDataOracle.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmGXRAcessos> GRegistro;

TdmGXRAcessos *TdmGXRAcessos::dmGXRAcessos = nullptr;

TdmGXRAcessos::TdmGXRAcessos(QObject *AOwner)
    : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmGXRAcessos"));
    memDados->SetSQL(QStringLiteral("SELECT a.CodMenu, a.DescrMenu, a.CodUsuario, a.ApelidoCompleto, a.AcessoDireto, "
                                    "a.AcessoGrupo FROM glb_acessos() a"));
}

TdmGXRAcessos::~TdmGXRAcessos()
{
    // A later module may have taken the pointer over; an older one that closes must then leave it
    // alone.
    if (dmGXRAcessos == this)
        dmGXRAcessos = nullptr;
}

void TdmGXRAcessos::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXRAcessos>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Acessos"));
    FsTipoPesquisa.clear();
    FbMaximizado = true;
    dmGXRAcessos = this;
}

TFGXRAcessos::TFGXRAcessos(QObject *poDono)
    : T_FRGER_Base(poDono)
{
    setObjectName(QStringLiteral("FGXRAcessos"));
    // The field names must match the columns selected by the module's query.
    DefineCampos({{QStringLiteral("DESCRMENU"), QStringLiteral("Menu do sistema"), TkvCampoPivo::Linha},
                  {QStringLiteral("APELIDOCOMPLETO"), QStringLiteral("Usuário"), TkvCampoPivo::Coluna},
                  {QStringLiteral("ACESSODIRETO"), QStringLiteral("Acesso direto"), TkvCampoPivo::Dado},
                  {QStringLiteral("ACESSOGRUPO"), QStringLiteral("Acesso por grupo"), TkvCampoPivo::Dado}});
}
