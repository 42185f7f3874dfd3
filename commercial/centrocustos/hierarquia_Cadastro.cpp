#include "hierarquia_Cadastro.h"

#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFCTCL_Hierarquia_Cadastro::TFCTCL_Hierarquia_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIDHierarquia(kvEmpresaControles::Texto("edIDHierarquia", 0, true))
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 100, false))
    , edDtInicio(kvEmpresaControles::Data("edDtInicio", false))
    , edDtTermino(kvEmpresaControles::Data("edDtTermino", true))
{
    setObjectName(QStringLiteral("FCTCL_Hierarquia_Cadastro"));
    edIDHierarquia->setReadOnly(true);
    edIDHierarquia->setFocusPolicy(Qt::NoFocus);
    edIDHierarquia->setFixedWidth(120);
    edDescricao->setMinimumWidth(360);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edIDHierarquia);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Início:"), edDtInicio);
    AdicionaItem(LpItens, QStringLiteral("Término:"), edDtTermino);
    dsEdicao->Liga(edIDHierarquia, QStringLiteral("IDHIERARQUIA"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCHIERARQUIA"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDtTermino, QStringLiteral("DTTERMINO"));
}
