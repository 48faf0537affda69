/*
 * Gives the client one static accessor for each service, backed by a slot that is chosen by the
 * service's type. The accessors return the slot itself by reference, so the same call serves to
 * read a service and to fill its place. SwapService reaches the same slots by naming the type.
 */
#pragma once

#include "engine/world.h"

namespace vorrak {

// Declarations are enough here because only handles are passed around. Code that calls into a
// service includes that service's own header.
class Analytics;
class Career;
class CloudDataStore;
class DataStores;
class DeckSaver;
class IAccount;
class ICloudDataFetcher;
class ICloudFriendsList;
class IFacebook;
class IItemStore;
class ILobbyConnecter;
class IPlatformExtras;
class LoadingScreen;
class MatchSettings;
class UserRewards;
class Wallet;

// Where the client finds its services: `Service::Account()->ID()`. ServicesInitializer fills the slots in the
// first scene, and their objects outlive every scene after it.
class Service {
 public:
  static Handle<IAccount>& Account() { return SlotOf<IAccount>(); }
  static Handle<IItemStore>& ItemStore() { return SlotOf<IItemStore>(); }
  static Handle<CloudDataStore>& CloudData() { return SlotOf<CloudDataStore>(); }
  // The accessor has the same name as the class and hides it inside Service, hence the qualified
  // type here and in the accessors below.
  static Handle<vorrak::LoadingScreen>& LoadingScreen() { return SlotOf<vorrak::LoadingScreen>(); }
  static Handle<ICloudDataFetcher>& CloudDataFetcher() { return SlotOf<ICloudDataFetcher>(); }
  static Handle<IFacebook>& FacebookService() { return SlotOf<IFacebook>(); }
  static Handle<IPlatformExtras>& PlatformExtrasService() { return SlotOf<IPlatformExtras>(); }
  static Handle<ICloudFriendsList>& FriendsList() { return SlotOf<ICloudFriendsList>(); }
  static Handle<ILobbyConnecter>& LobbyConnector() { return SlotOf<ILobbyConnecter>(); }
  static Handle<vorrak::DataStores>& DataStores() { return SlotOf<vorrak::DataStores>(); }
  static Handle<vorrak::MatchSettings>& MatchSettings() { return SlotOf<vorrak::MatchSettings>(); }
  static Handle<vorrak::DeckSaver>& DeckSaver() { return SlotOf<vorrak::DeckSaver>(); }
  static Handle<vorrak::Career>& Career() { return SlotOf<vorrak::Career>(); }
  static Handle<vorrak::UserRewards>& UserRewards() { return SlotOf<vorrak::UserRewards>(); }
  static Handle<vorrak::Wallet>& Wallet() { return SlotOf<vorrak::Wallet>(); }
  static Handle<vorrak::Analytics>& Analytics() { return SlotOf<vorrak::Analytics>(); }

  // Sets the slot of exactly that type: `SwapService<IItemStore>(fake)`. The caller keeps the object alive.
  template <class T>
  static void SwapService(Handle<T> service) {
    // The type must be the one the accessor uses. FriendsList reads the slot of ICloudFriendsList,
    // so a handle stored under CloudFriendsList would never be seen there.
    SlotOf<T>() = service;
  }

 private:
  template <class T>
  struct Slot {
    // Code that can do without a service tests this handle before using it, as RewardsHandler does
    // with the analytics.
    Handle<T> provider;
  };

  template <class T>
  static Handle<T>& SlotOf() {
    // Slot<T> is a distinct type for each T, which keeps two services from sharing an entry.
    return PerWorld<Slot<T>>().provider;
  }
};

}  // namespace vorrak
