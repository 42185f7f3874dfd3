#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What the contract map makes of a contract's row: the size of its circle, its hint and the
// one message that gathers the addresses the geocoding service failed on.
namespace kvMapaContratos {

// Perc (1 to 6) × 10 rounded: 10 to 60 pixels; an empty Perc (no value) is the smallest.
int Tamanho(const QVariant &pvPerc);
// "#,##0.00" and "#,##0" in Brazilian Portuguese: "1.234,56", "-98,70", "12".
QString Valor(double pdValor);
QString Inteiro(double pdValor);
// The hint's body: bold captions, each followed by its figure in place of the first
// "%Faturamento%", "%Quadro%" and "%Resultado%" of the template; an empty figure stays empty.
QString CorpoDica(const QVariant &pvFaturamento, const QVariant &pvQuadro, const QVariant &pvResultado);
// The whole rich-text hint: the contract's name as title, the body, the address as footer.
QString Dica(const QString &psTitulo, const QString &psCorpo, const QString &psRodape);

struct TkvFalhaGeo {
    QString sContrato;
    QString sErro;
};
// One text for every failed search, naming each contract with the service's error.
QString TextoFalhas(const QList<TkvFalhaGeo> &paFalhas);

}  // namespace kvMapaContratos
