/*
 * Finds the address for a record type by name, downloads the JSON and builds a fresh record from
 * it. Fetch handles the lookup and the request, and ReadRecord turns the response into a record or
 * null, so the caller's callback has a single failure value to test.
 */
#include "core/settings_syncer.h"

#include "core/log.h"
#include "net/http/http.h"

namespace vorrak {
namespace {

std::shared_ptr<Object> ReadRecord(const TypeInfo& type, const HttpResponse& response) {
  try {
    // A failed request is thrown as a DataError to share the logging and null result of malformed
    // JSON.
    if (!response.Succeeded()) throw DataError(response.error);
    const Value json = Value::ParseJson(response.body, type.Name());
    if (!json.IsMap()) json.Fail("expected a JSON object");
    std::shared_ptr<Object> record = type.create();
    // Lets the served JSON carry fields that this build does not know.
    Reader reader{.ignoreUnknownFields = true};
    type.Read(TypeInfo::InstanceOf(*record), json, reader);
    return record;
  } catch (const DataError& error) {
    Log::Error("Error downloading {}: {}", type.Name(), error.what());
    return nullptr;
  }
}

}  // namespace

VORRAK_TYPE(ScriptableObjectJSONSyncer);

void ScriptableObjectAddresses::Describe(Type<ScriptableObjectAddresses>& type) {
  type.Field("record", &ScriptableObjectAddresses::record)
      .Field("dev", &ScriptableObjectAddresses::dev)
      .Field("release1", &ScriptableObjectAddresses::release1)
      .Field("release2", &ScriptableObjectAddresses::release2);
}

const std::string& ScriptableObjectAddresses::GetAddress(Environments environment) const {
  if (environment == Environments::Release1) return release1;
  // Staging, and any value other than the two releases, gets the dev address.
  return environment == Environments::Release2 ? release2 : dev;
}

void ScriptableObjectJSONSyncer::Describe(Type<ScriptableObjectJSONSyncer>& type) {
  type.Field("addresses", &ScriptableObjectJSONSyncer::scriptableObjectAddresses);
}

void ScriptableObjectJSONSyncer::Fetch(const TypeInfo& type, Callback<std::shared_ptr<Object>> finished) {
  // The first entry with the name wins if there are duplicates.
  const auto entry =
      std::ranges::find(scriptableObjectAddresses, type.Name(), &ScriptableObjectAddresses::record);
  if (entry == scriptableObjectAddresses.end()) {
    Log::Error("There is no address for {}", type.Name());
    // Here the callback runs before Fetch returns, so callers must be ready for an immediate
    // answer.
    return finished(nullptr);
  }
  // The address is chosen now, so a later change of environment does not affect this request. The
  // type is captured by reference and must outlive it.
  Http::Send(
      {.url = entry->GetAddress(currentEnviroment)},
      {*this, [&type, finished](const HttpResponse& response) { finished(ReadRecord(type, response)); }});
}

}  // namespace vorrak
