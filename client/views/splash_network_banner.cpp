// The bottom of the splash screen, one look per network status.

#include "views/app_colors.h"
#include "views/splash_screen.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/status_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Each status fills one StatusBannerContent for a StatusBanner, except checking, which returns a
// plain line. Every status other than checking and WiFi has a button. checkAgain restarts the
// whole check. proceedNow navigates at once, without the pause checkAndProceed keeps for warnings.
QWidget *SplashScreen::buildNetworkBanner()
{
    StatusBannerContent content;
    switch (m_status) {
    case NetworkStatus::checking:
        // This returns before content is used, so the checking line has no button to focus.
        return buildCheckingLine();
    case NetworkStatus::wifi:
        content.iconName = u"wifi"_s;
        content.accent = AppColors::brandGreen;
        content.title = u"Connexion WiFi active"_s;
        content.message = u"Chargement en cours…"_s;
        content.showSpinner = true;
        break;
    case NetworkStatus::cellular:
        content.iconName = u"signal_cellular_alt"_s;
        content.accent = AppColors::amber;
        content.title = u"Connexion mobile détectée"_s;
        content.message = u"Pour de meilleures performances, connectez-vous à un WiFi."_s;
        content.showSpinner = true;
        content.primaryLabel = u"Continuer quand même"_s;
        // Skips the reading pause that checkAndProceed waits out for a mobile connection.
        content.primaryAction = [this] { proceedNow(); };
        break;
    case NetworkStatus::publicWifi:
        content.iconName = u"wifi_lock"_s;
        content.accent = AppColors::amber;
        content.title = u"WiFi restreint ou portail captif"_s;
        content.message
            = u"Ce réseau bloque probablement l'application.\nOuvrez un navigateur pour "
              u"accepter les conditions du réseau, ou changez de WiFi."_s;
        content.secondaryLabel = u"Ignorer et continuer"_s;
        content.secondaryAction = [this] { proceedNow(); };
        content.primaryLabel = u"Réessayer"_s;
        // checkAgain sets the status to checking, which rebuilds the banner while this very button
        // is still being handled.
        content.primaryAction = [this] { checkAgain(); };
        break;
    case NetworkStatus::none:
        content.iconName = u"wifi_off"_s;
        content.accent = AppColors::red;
        content.title = u"Aucune connexion réseau"_s;
        content.message = u"Activez le WiFi ou les données mobiles pour utiliser l'application."_s;
        content.primaryLabel = u"Vérifier à nouveau"_s;
        content.primaryAction = [this] { checkAgain(); };
        break;
    }
    auto *banner = new StatusBanner(std::move(content));
    // Focus goes to the primary button so the keyboard can trigger it at once. When primaryButton
    // returns null, the focus stays where it was.
    if (QPushButton *primary = banner->primaryButton())
        primary->setFocus();
    return banner;
}

// White text and a light ring centred between two stretches, drawn straight on the green that
// paintEvent fills.
QWidget *SplashScreen::buildCheckingLine()
{
    auto *line = new QWidget;
    line->setObjectName(u"checkingLine"_s);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *ring = new ProgressRing(14);
    ring->setColour(QColor(0xE5, 0xE7, 0xEB));
    auto *text = new QLabel(u"Vérification du réseau…"_s);
    QFont f = text->font();
    f.setPixelSize(14);
    text->setFont(f);
    text->setStyleSheet(u"color: white;"_s);

    layout->addStretch(1);
    layout->addWidget(ring);
    layout->addWidget(text);
    layout->addStretch(1);
    return line;
}
