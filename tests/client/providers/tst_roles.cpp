// The profile rule every manager-only control is decided by.

#include "providers/roles.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// Every role gets id 1, so rows differ only in the name. std::nullopt gives a role that has no
// name at all.
Role named(std::optional<QString> name)
{
    Role role;
    role.id = 1;
    role.name = std::move(name);
    return role;
}

} // namespace

class RolesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show that hasRole ignores case on both sides and needs the whole name to match. It
    // looks past the first role, and is false for an empty list or a role without a name.
    void hasRole_data()
    {
        QTest::addColumn<QList<Role>>("roles");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("holds");

        const QString manager = Profiles::manager();
        const QString cashier = Profiles::cashier();
        QTest::newRow("same spelling") << QList { named(u"Gestionnaire"_s) } << manager << true;
        QTest::newRow("lower case") << QList { named(u"gestionnaire"_s) } << manager << true;
        QTest::newRow("capitals") << QList { named(u"GESTIONNAIRE"_s) } << manager << true;
        // The profile asked for is in capitals here, so case is ignored on the asking side too,
        // not only in the stored name.
        QTest::newRow("asked in capitals")
            << QList { named(u"Caissier"_s) } << u"CAISSIER"_s << true;
        QTest::newRow("cashier is no manager")
            << QList { named(u"Caissier"_s) } << manager << false;
        QTest::newRow("manager is no cashier")
            << QList { named(u"Gestionnaire"_s) } << cashier << false;
        QTest::newRow("both, manager second")
            << QList { named(u"Caissier"_s), named(u"Gestionnaire"_s) } << manager << true;
        QTest::newRow("no role") << QList<Role>() << manager << false;
        QTest::newRow("role without name") << QList { named(std::nullopt) } << manager << false;
        // A name that only starts like the profile does not count, so the match is on the whole
        // name.
        QTest::newRow("name only starting alike")
            << QList { named(u"Gestionnaire adjoint"_s) } << manager << false;
    }

    void hasRole()
    {
        QFETCH(QList<Role>, roles);
        QFETCH(QString, profile);
        QFETCH(bool, holds);

        // The leading "::" is needed because the slot hasRole hides the free function of that name
        // inside this class.
        QCOMPARE(::hasRole(roles, profile), holds);
    }
};

QTEST_GUILESS_MAIN(RolesTest)
#include "tst_roles.moc"
