# Build-time defaults of the app's BuildSettings. A build fixes them; tests construct
# apps with whatever settings they need.
set(PLECTARO_INDEPENDANT 1 CACHE STRING "1 = stand-alone app, 0 = embedded in the host container")
set(PLECTARO_FREE 1 CACHE STRING "1 = free edition with ads, 0 = paid edition")
# The shipped app shows the network's live units; tests that need the test units set them.
# Build folders configured while the default was still 1 keep that in their cache; they
# move to the live units once. A value given with -D on a new folder is left as given.
if(NOT DEFINED CACHE{PLECTARO_LIVE_ADS_DEFAULT} AND DEFINED CACHE{PLECTARO_TEST_ADS})
  get_property(test_ads_type CACHE PLECTARO_TEST_ADS PROPERTY TYPE)
  if(test_ads_type STREQUAL "STRING")
    set_property(CACHE PLECTARO_TEST_ADS PROPERTY VALUE 0)
  endif()
endif()
set(PLECTARO_LIVE_ADS_DEFAULT 1 CACHE INTERNAL "the cache has seen the live-units default")
set(PLECTARO_TEST_ADS 0 CACHE STRING "1 = the ad network's published test units")
set(PLECTARO_REWARD_OFFER_MINUTES 10 CACHE STRING "ad-free minutes per rewarded video")
set(PLECTARO_SUBSEQUENT_OFFERS_DELAY_TIME 2 CACHE STRING "minutes before the reward offer may come again")
set(PLECTARO_DEBUG_PANEL 0 CACHE STRING "1 = show the debug status panel")
set(PLECTARO_BUILD_DEFINITIONS
  PLECTARO_INDEPENDANT=${PLECTARO_INDEPENDANT}
  PLECTARO_FREE=${PLECTARO_FREE}
  PLECTARO_TEST_ADS=${PLECTARO_TEST_ADS}
  PLECTARO_REWARD_OFFER_MINUTES=${PLECTARO_REWARD_OFFER_MINUTES}
  PLECTARO_SUBSEQUENT_OFFERS_DELAY_TIME=${PLECTARO_SUBSEQUENT_OFFERS_DELAY_TIME}
  PLECTARO_DEBUG_PANEL=${PLECTARO_DEBUG_PANEL})

# Where the desktop build POSTs its screen views; empty sends nothing. Its maker sets it.
set(PLECTARO_ANALYTICS_ENDPOINT "" CACHE STRING "http(s) address that collects screen views; empty = none")
if(NOT PLECTARO_ANALYTICS_ENDPOINT STREQUAL "" AND NOT PLECTARO_ANALYTICS_ENDPOINT MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^/:@?#]")
  message(FATAL_ERROR "PLECTARO_ANALYTICS_ENDPOINT must be an http:// or https:// address, not \"${PLECTARO_ANALYTICS_ENDPOINT}\"")
endif()
