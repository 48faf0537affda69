#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/deployment_environment.h"
#include "engine/assets.h"
#include "engine/describe.h"

namespace vorrak {

// Where the JSON of one type of settings record is in each deployment.
struct ScriptableObjectAddresses {
  static void Describe(Type<ScriptableObjectAddresses>& type);

  const std::string& GetAddress(Environments environment) const;

  // The name of the record's exact type.
  std::string record;
  std::string dev;
  std::string release1;
  std::string release2;
};

// Downloads settings records that must be replaceable without a new build.
class ScriptableObjectJSONSyncer : public Component {
 public:
  static void Describe(Type<ScriptableObjectJSONSyncer>& type);

  void SetDevelopmentEnviroment(Environments environment) { currentEnviroment = environment; }

  // Answers with a new record whose other fields have the type's defaults. When the type has no address,
  // the request fails or the text does not fit, it logs why and answers with nothing.
  template <class T>
  void FetchByType(Callback<std::shared_ptr<T>> fetchFinished) {
    Fetch(TypeOf<T>(), {*this, [fetchFinished](const std::shared_ptr<Object>& record) {
                          fetchFinished(std::dynamic_pointer_cast<T>(record));
                        }});
  }

 private:
  void Fetch(const TypeInfo& type, Callback<std::shared_ptr<Object>> finished);

  std::vector<ScriptableObjectAddresses> scriptableObjectAddresses;
  Environments currentEnviroment = Environments::Staging;
};

}  // namespace vorrak
