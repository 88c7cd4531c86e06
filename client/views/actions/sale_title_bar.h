#pragma once

// The title bar of the sale screen: the back arrow, then either the title "Ajouter une vente"
// with an orange badge counting the cart's lines ("1 article", "2 articles") or, in search mode,
// the search field "Recherche produits..."; the search icon (a red cross while searching, which
// leaves the search and empties it); and for managers the "Produit" button.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

class SaleTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit SaleTitleBar(QWidget *parent = nullptr);

    // "n article" / "n articles", as the badge and the leave dialog count the lines.
    static QString articlesText(qsizetype lines);

    // The badge shows the number of lines; none for an empty cart.
    void setLineCount(qsizetype lines);
    void setManager(bool manager);
    void setSearching(bool searching);
    bool isSearching() const { return m_searching; }

    QLabel *titleLabel() const { return m_title; }
    QLabel *badge() const { return m_badge; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *searchButton() const { return m_searchButton; }
    QToolButton *backButton() const { return m_back; }
    QPushButton *addProductButton() const { return m_addProduct; }

Q_SIGNALS:
    void backRequested();
    // The search text, in lower case ("" when the search is left).
    void searchChanged(const QString &lowerCaseText);
    void addProductRequested();

private:
    QToolButton *m_back;
    QStackedWidget *m_centre;
    QLabel *m_title;
    QLabel *m_badge;
    QLineEdit *m_search;
    QToolButton *m_searchButton;
    QPushButton *m_addProduct;
    bool m_searching = false;
};
