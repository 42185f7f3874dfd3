#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Classes created by their name: a menu row names the controller class of a module, and the
// main window creates it from that text. Each module registers its classes with a static
// TkvRegistraClasse in its own source, so the registration exists before main() runs; keep
// such a source in a library that the program links whole (or reference it), because a
// linker drops an object file of a static library that nothing else refers to.
class TkvRegistroClasses {
public:
    using TFabrica = std::function<QObject *(QObject *poDono)>;

    TkvRegistroClasses() = delete;

    // A second registration of the same name replaces the first (names are compared
    // without regard to case, as the menu's text may be written either way).
    static void Registra(const QString &psClasse, TFabrica pfFabrica);
    static bool Registrada(const QString &psClasse);
    // A new object of the class named, owned by poDono; nullptr for an unknown name.
    static QObject *Cria(const QString &psClasse, QObject *poDono = nullptr);
    static QStringList Classes();
};

// Registers T under psClasse (by default its own class name) while the program loads.
template <typename T>
class TkvRegistraClasse {
public:
    explicit TkvRegistraClasse(const char *psClasse = T::staticMetaObject.className())
    {
        TkvRegistroClasses::Registra(QString::fromLatin1(psClasse),
                                     [](QObject *poDono) -> QObject * { return new T(poDono); });
    }
};
