#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

// A query of a stored report that the caller may re-point: its statement replaced by the
// caller's SQL (TrocaSQL) or the caller's filter added to it (TrocaFiltro).
class IkvConsultaRelatorio {
public:
    virtual ~IkvConsultaRelatorio() = default;
    virtual QString Nome() const { return QString(); }
    virtual bool TrocaSQL() const = 0;
    virtual bool TrocaFiltro() const = 0;
    virtual QString SQL() const = 0;
    virtual void SetSQL(const QString &psSQL) = 0;
};

// What the main data module asks of the report engine for the reports stored in the
// database. The engine calls OnBeginDoc before every run and OnGetValue for each variable
// it evaluates (the value as the report has it; the handler may replace it).
class IkvMotorRelatorio {
public:
    virtual ~IkvMotorRelatorio() = default;

    virtual void Limpa() = 0;
    virtual void CarregaDefinicao(const QByteArray &paDefinicao) = 0;
    virtual QByteArray Definicao() const = 0;
    virtual void CarregaArquivo(const QString &psArquivo) = 0;
    virtual void SalvaArquivo(const QString &psArquivo) = 0;
    virtual QList<IkvConsultaRelatorio *> Consultas() = 0;

    // Runs the report (OnBeginDoc first); false when it could not be prepared.
    virtual bool Prepara() = 0;
    virtual void Visualiza() = 0;
    virtual void Imprime() = 0;
    // No dialog and no progress window.
    virtual void ExportaPDF(const QString &psArquivo, const QString &psAssunto, const QString &psTitulo) = 0;
    virtual void ExportaXLS(const QString &psArquivo, const QString &psTitulo) = 0;
    // Opens the designer inside poHospedeiro, or modally without one; the designer saves
    // through pfSalvar (save-as flag), which returns true when it handled the save.
    virtual void Edita(QWidget *poHospedeiro, std::function<bool(bool pbSalvarComo)> pfSalvar) = 0;

    std::function<void()> OnBeginDoc;
    std::function<void(const QString &psNome, QVariant &pvValor)> OnGetValue;
    // Parameters of kind "variante": the report button's answer for the name, given the
    // current value.
    std::function<QVariant(const QString &psNome, const QVariant &pvAtual)> OnGetParams;
};
