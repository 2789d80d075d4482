/*
 * Pins down when the setters of TUser count a value as changed, and what passes between TUser,
 * TUserSimple and TCardUser. The objects are built by hand, without a manager or database, and the
 * modified flag is cleared before the steps whose effect on it is tested.
 */
#include "cItemUser.h"

#include <QTest>

class TestItemUser : public QObject
{
    Q_OBJECT
private slots:
    void settersCompareStrippedTexts()
    {
        TUser user;
        QVERIFY(user.IsEnabled());
        QVERIFY(user.IsModified());
        // Name joins surname, one blank and first name, so two empty parts still give a single
        // blank.
        QCOMPARE(user.Name(), QStringLiteral(" "));
        user.SetSurname(QStringLiteral(" Nowak "));
        user.SetFirstName(QStringLiteral("Jan"));
        // Stripping serves the comparison only; the text is kept as given. " Nowak ", the joining
        // blank and "Jan" make two blanks in the middle.
        QCOMPARE(user.Name(), QStringLiteral(" Nowak  Jan"));
        user.SetIsModified(false);
        // A value equal to the stored one once stripped changes nothing.
        user.SetFirstName(QStringLiteral("  Jan\t"));
        user.SetIsEnabled(true);
        QVERIFY(!user.IsModified());
        QCOMPARE(user.FirstName(), QStringLiteral("Jan"));
        user.SetLogin(QStringLiteral(" jan "));
        QVERIFY(user.IsModified());
        QCOMPARE(user.Login(), QStringLiteral(" jan "));
    }

    void copiesAndRelatives()
    {
        TUser user;
        user.SetId(301);
        user.SetSurname(QStringLiteral("Nowak"));
        user.SetFirstName(QStringLiteral("Jan"));
        user.SetIsEnabled(false);
        user.SetPasswordsDirect(QStringLiteral("typed"), QStringLiteral("stored"));
        user.SetIsModified(false);

        TUser copy;
        copy.Assign(user);
        // A new TUser starts out modified, so the cleared flag checked below must come from
        // Assign. Both password fields are copied too.
        QCOMPARE(copy.Id(), 301);
        QCOMPARE(copy.Name(), QStringLiteral("Nowak Jan"));
        QVERIFY(!copy.IsEnabled());
        QCOMPARE(copy.Password(), QStringLiteral("typed"));
        QCOMPARE(copy.StoredPassword(), QStringLiteral("stored"));
        QVERIFY(!copy.IsModified());

        TUserSimple simple;
        simple.AssignUser(user);
        QCOMPARE(simple.Id(), 301);
        QCOMPARE(simple.Name(), QStringLiteral("Nowak Jan"));
        QVERIFY(!simple.IsEnabled());
        QVERIFY(!simple.IsModified());

        TCardUser card;
        card.Assign(copy);
        card.SetCardNbr(QStringLiteral("0042 "));
        card.SetIdCardUser(7);
        card.SetIsModified(false);
        // Differs from the stored "0042 " only by the trailing blank, which a stripped comparison
        // would ignore.
        card.SetCardNbr(QStringLiteral("0042"));
        QVERIFY(card.IsModified()); // card numbers compare exactly
        card.SetIsDeleted(true);
        // Clear leaves the card enabled, not deleted and unmodified, unlike a new TUser, which
        // counts as modified.
        card.Clear();
        QCOMPARE(card.Id(), 0);
        QCOMPARE(card.Name(), QStringLiteral(" "));
        QVERIFY(card.IsEnabled());
        QVERIFY(!card.IsDeleted());
        QCOMPARE(card.IdCardUser(), 0);
        QVERIFY(card.CardNbr().isEmpty());
        QVERIFY(card.Password().isEmpty());
        QVERIFY(!card.IsModified());
    }
};

QTEST_GUILESS_MAIN(TestItemUser)
#include "TestItemUser.moc"
