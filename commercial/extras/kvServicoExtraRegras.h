#pragma once

#include <QString>
#include <QVariant>

// The rules of an extra service's edit form, without widgets.
namespace kvServicoExtraRegras {

// Gross value: quantity × unit price in currency arithmetic (four decimal places).
double ValorTotal(double prQuantidade, double prValor);
// The reference month as the mask lets it be typed: "mm/20yy" with a month 01 to 12.
bool ReferenciaNaMascara(const QString &psReferencia);
// The reference reads as a date when "01/" is put before it.
bool ReferenciaValida(const QString &psReferencia);
// "mm/yyyy" of a date.
QString Referencia(const QDate &pdData);

inline const QString CsMsgValorTotal =
    QStringLiteral("Valor total do serviço prestado deve ser maior que zero, verificar a <b>quantidade</b> e o "
                   "<b>preço unitário</b> informados.");
inline const QString CsMsgReferencia = QStringLiteral("Mês de referência não é válido.");
inline const QString CsTituloSemEndereco =
    QStringLiteral("Não foi encontrado endereço padrão para o cliente desse contrato.");
inline const QString CsTextoSemEndereco =
    QStringLiteral("Não é possível faturar serviço sem a definição do endereço do serviço, pois os impostos são baseados "
                   "na cidade da prestação do serviço.<br>Informe o endereço da prestação manualmente para poder gravar o "
                   "serviço extra.<br>Não se esqueça de corrigir o cadastro do cliente, pois o endereço padrão é o que "
                   "sai no cabeçalho da nota fiscal.");
// "Será criada uma cópia do serviço extra <b>…</b>. Confirma?"
QString PerguntaDuplicar(const QString &psDescricao);

}  // namespace kvServicoExtraRegras
