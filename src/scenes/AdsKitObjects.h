// The ads kit in the game scene: one object per format manager, then the coordinator, which
// initialises the ad-mediation SDK with the app key of the network's configuration when it
// wakes. Call inside a scene builder (its batch holds every Awake until the key is set).
//
// Order matters: the coordinator subscribes the managers through their singleton slots while
// it wakes, so the three managers are created, and so wake, before it.
#pragma once

void BuildAdsKit();
