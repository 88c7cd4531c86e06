/*
 * Fills a TestAppContext with default settings, a scaled Timing and a picture cache in the
 * temporary directory, then points each AppContext slot at its member.
 */
#include "support/test_app_context.h"

TestAppContext::TestAppContext(double timingScale)
    : settings(AppSettings::defaults())
    , timing(timingScale)
    , images(network, imageDirectory.path())
{
    // These pointers stay valid only as long as this object lives.
    context.settings = &settings;
    context.network = &network;
    context.preferences = &preferences;
    context.connectivity = &connectivity;
    context.resolver = &resolver;
    context.timing = &timing;
    context.urlLauncher = &urlLauncher;
    context.images = &images;
}
