/*
 * Looks a person up by document in one query and hands the row back as a plain value.
 */
#include "kvOutraPessoa.h"

#include "kvOracleQuery.h"
#include "kvOracleSession.h"

TkvOutraPessoa TkvOutraPessoa::Le(TkvOracleSession &pSessao, const QString &psDocumento)
{
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(&pSessao);
    LConsulta.SetSQL(QStringLiteral("SELECT * FROM gxr.glb_lerdadosoutrapessoa(CAST(:DOCUMENTO AS text))"));
    LConsulta.SetVariable(QStringLiteral("DOCUMENTO"), psDocumento);
    LConsulta.Execute();
    TkvOutraPessoa LPessoa;
    // No row returns the defaults, so callers tell a miss by the code alone.
    if (LConsulta.Eof())
        return LPessoa;
    // Columns are read by position: reordering the function's result would fill the wrong fields.
    LPessoa.iCodigo = LConsulta.Field(0).toInt();
    LPessoa.sNome = LConsulta.FieldAsString(1);
    LPessoa.sApelido = LConsulta.FieldAsString(2);
    LPessoa.vDtNascimento = LConsulta.Field(3);
    LPessoa.vConsOptanteSimples = LConsulta.Field(4);
    LPessoa.iContatos = LConsulta.Field(5).toInt();
    LPessoa.bCliente = LConsulta.Field(6).toInt() > 0;
    return LPessoa;
}
